// Draws a template for each page of the content tables, for a teacher who
// makes pages of their own: at the demo page's size, the area the screen
// shows marked, and each hot spot's rectangle outlined, numbered in click
// order and labelled with the clip it plays. A scan laid under the template
// in an image editor shows whether its words lie under the hot spots.
// Writes NAME-template.png and NAME-template.pdf for each page (NAME the
// page's file name without its extension).
// The outlines are drawn in pure colours, one pixel wide, exactly on the
// rectangles' edges, so they can be read back from the pictures.

#include "content/DemoPages.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

namespace {

const QColor kSpotLine(255, 0, 0);
const QColor kAreaLine(0, 0, 255);
const QColor kGrid(225, 225, 225);
const QColor kText(40, 40, 40);

QFont Font(int px, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("AR PL UMing CN")});
    font.setPixelSize(px);
    font.setBold(bold);
    return font;
}

// An outline covering exactly the rectangle's edge pixels.
void Outline(QPainter& p, const QRect& r, const QColor& colour)
{
    p.setPen(QPen(colour, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

void Draw(QPainter& p, const Page& page)
{
    p.fillRect(QRect(QPoint(0, 0), page.size), Qt::white);
    // A grid every 50 pixels, numbered every 100, to line a scan up by.
    p.setFont(Font(10));
    for (int x = 50; x < page.size.width(); x += 50) {
        p.setPen(kGrid);
        p.drawLine(x, 0, x, page.size.height() - 1);
        if (x % 100 == 0) {
            p.setPen(kText);
            p.drawText(x + 2, page.size.height() - 4, QString::number(x));
        }
    }
    for (int y = 50; y < page.size.height(); y += 50) {
        p.setPen(kGrid);
        p.drawLine(0, y, page.size.width() - 1, y);
        if (y % 100 == 0) {
            p.setPen(kText);
            p.drawText(page.size.width() - 32, y - 2, QString::number(y));
        }
    }

    const QRect shown(QPoint(0, 0), kPageArea.size());
    Outline(p, shown, kAreaLine);
    p.setFont(Font(13, true));
    p.setPen(kAreaLine.darker(150));
    p.drawText(QRect(8, 6, 700, 40), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("%1: the area the screen shows, %2 x %3 from the top-left corner / 屏幕显示的区域")
                   .arg(QString::fromLatin1(page.file))
                   .arg(shown.width())
                   .arg(shown.height()));

    int number = 0;
    for (const HotSpotContent& spot : page.spots) {
        const QRect box = spot.rect.translated(-kPageArea.topLeft());
        p.fillRect(box.adjusted(1, 1, -1, -1), QColor(255, 235, 235));
        Outline(p, box, kSpotLine);
        // The number inside, the clip's name just below: a hot spot may be
        // narrower than its clip's name.
        p.setPen(kText);
        p.setFont(Font(qBound(9, box.height() * 2 / 3, 18), true));
        p.drawText(box, Qt::AlignCenter, QString::number(++number));
        p.setFont(Font(11));
        p.drawText(box.left(), box.bottom() + 14, QString::fromLatin1(spot.clip));
    }
}

bool WritePdf(const QString& file, const Page& page)
{
    QPdfWriter pdf(file);
    pdf.setResolution(96);  // a pixel of the page is a unit of the drawing
    pdf.setPageSize(QPageSize(QSizeF(page.size) * 72.0 / 96.0, QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QStringLiteral("%1 hot spots").arg(QString::fromLatin1(page.file)));
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    Draw(p, page);
    return p.end();
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_templates OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const Page& page : Pages()) {
        const QString base = out.filePath(QFileInfo(QString::fromLatin1(page.file)).completeBaseName() + "-template");
        QImage image(page.size, QImage::Format_RGB32);
        {
            QPainter p(&image);
            Draw(p, page);
        }
        if (!image.save(base + ".png", "png") || !WritePdf(base + ".pdf", page)) {
            std::fprintf(stderr, "make_templates: cannot write %s\n", qPrintable(base));
            return 1;
        }
    }
    return 0;
}
