// Draws a template for each page of the content tables, for a teacher who
// makes pages of their own: at the size a page is made at (given in pixels
// and as printed), the area the screen shows marked, and each hot spot's
// rectangle outlined, numbered with the number of the clip file it plays and
// labelled with that file's name. Where an inert spot lies above a hot spot,
// that part plays nothing: it is hatched and labelled. A scan laid under the
// template in an image editor shows whether its words lie where they play.
// Writes NAME-template.png and NAME-template.pdf for each page (NAME the
// page's file name without its extension).
// Usage: make_templates LAYOUT_DIR OUTPUT_DIR
// The outlines and the hatching are drawn in pure colours, without
// smoothing, the outlines one pixel wide exactly on the rectangles' edges,
// so they can be read back from the pictures.

#include "content/DemoPages.h"
#include "content/InertSpots.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <vector>

namespace {

const QColor kSpotLine(255, 0, 0);
const QColor kAreaLine(0, 0, 255);
const QColor kGrid(225, 225, 225);
const QColor kText(40, 40, 40);
const QColor kDeadFill(255, 255, 0);
const QColor kDeadHatch(128, 0, 128);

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

// The number in a clip's file name: 6 for "word-1-6.mp3".
QString ClipNumber(const char* clip)
{
    const QString name = QFileInfo(QString::fromLatin1(clip)).completeBaseName();
    return name.mid(name.lastIndexOf(QLatin1Char('-')) + 1);
}

// The largest rectangle of the part of `box` that is not dead.
QRect LivePart(const QRect& box, const QRegion& dead)
{
    QRect largest;
    for (const QRect& r : QRegion(box) - dead)
        if (qint64(r.width()) * r.height() > qint64(largest.width()) * largest.height())
            largest = r;
    return largest;
}

// Diagonal lines on a plain fill, all in pure colours.
void Hatch(QPainter& p, const QRegion& area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRegion(area);
    const QRect bounds = area.boundingRect();
    p.fillRect(bounds, kDeadFill);
    p.setPen(QPen(kDeadHatch, 1));
    for (int x = bounds.left() - bounds.height(); x <= bounds.right(); x += 6)
        p.drawLine(x, bounds.bottom(), x + bounds.height(), bounds.top());
    p.restore();
}

void Draw(QPainter& p, const Page& page, const std::vector<QRect>& inert)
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
    // The size to scale a scan to; the PDF prints at 96 pixels an inch.
    p.setFont(Font(11));
    p.setPen(kText);
    const auto mm = [](int pixels) { return QString::number(pixels * 25.4 / 96, 'f', 0); };
    p.drawText(QRect(8, 30, 730, 16), Qt::AlignLeft,
               QStringLiteral("Page %1 x %2 pixels; printed at 100%: %3 x %4 mm. "
                              "页面 %1 x %2 像素，按 100% 打印：%3 x %4 毫米")
                   .arg(page.size.width())
                   .arg(page.size.height())
                   .arg(mm(page.size.width()), mm(page.size.height())));

    for (const HotSpotContent& spot : page.spots) {
        const QRect box = spot.rect.translated(-kPageArea.topLeft());
        const QRegion dead = DeadPart(spot.rect, inert).translated(-kPageArea.topLeft());
        p.fillRect(box.adjusted(1, 1, -1, -1), QColor(255, 235, 235));
        if (!dead.isEmpty())
            Hatch(p, dead & QRegion(box.adjusted(1, 1, -1, -1)));
        Outline(p, box, kSpotLine);
        // The clip file's number inside, where the spot plays, and the
        // file's name just below: a hot spot may be narrower than its name.
        const QRect live = LivePart(box.adjusted(1, 1, -1, -1), dead);
        p.setPen(kText);
        p.setFont(Font(qBound(9, live.height() * 2 / 3, 18), true));
        p.drawText(live, Qt::AlignCenter, ClipNumber(spot.clip));
        p.setFont(Font(11));
        p.drawText(box.left(), box.bottom() + 14, QString::fromLatin1(spot.clip));
        // Above the spot, ending at its right edge: below it is the clip's
        // name, and the page may end soon after.
        if (!dead.isEmpty())
            p.drawText(QRect(box.right() - 500, box.top() - 18, 500, 16), Qt::AlignRight | Qt::AlignBottom,
                       QStringLiteral("no sound where hatched: a blank spot lies above / 斜线部分点击无声"));
    }
}

bool WritePdf(const QString& file, const Page& page, const std::vector<QRect>& inert)
{
    QPdfWriter pdf(file);
    pdf.setResolution(96);  // a pixel of the page is a unit of the drawing
    pdf.setPageSize(QPageSize(QSizeF(page.size) * 72.0 / 96.0, QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QStringLiteral("%1 hot spots").arg(QString::fromLatin1(page.file)));
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    Draw(p, page, inert);
    return p.end();
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_templates LAYOUT_DIR OUTPUT_DIR\n");
        return 2;
    }
    const QDir layouts(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    for (const Page& page : Pages()) {
        const std::vector<QRect> inert = InertSpots(layouts.filePath(QString::fromLatin1(page.layout)));
        const QString base = out.filePath(QFileInfo(QString::fromLatin1(page.file)).completeBaseName() + "-template");
        QImage image(page.size, QImage::Format_RGB32);
        {
            QPainter p(&image);
            Draw(p, page, inert);
        }
        if (!image.save(base + ".png", "png") || !WritePdf(base + ".pdf", page, inert)) {
            std::fprintf(stderr, "make_templates: cannot write %s\n", qPrintable(base));
            return 1;
        }
    }
    return 0;
}
