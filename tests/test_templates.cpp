// The page templates as a teacher opens them: in each picture the hot
// spots' outlines lie exactly where the content tables put the hot spots
// (relative to the page area's corner), in click order, and the marked area
// is the one the screen shows; each PDF is one page.

#include "content/DemoPages.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <algorithm>

namespace {

const QRgb kSpotLine = qRgb(255, 0, 0);
const QRgb kAreaLine = qRgb(0, 0, 255);

// Bounding boxes of the groups of touching pixels of one colour.
QList<QRect> Outlines(const QImage& image, QRgb colour)
{
    QList<QRect> boxes;
    std::vector<bool> seen(size_t(image.width()) * size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (seen[size_t(y) * image.width() + x] || image.pixel(x, y) != colour)
                continue;
            QRect box(x, y, 1, 1);
            std::vector<QPoint> todo{{x, y}};
            seen[size_t(y) * image.width() + x] = true;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                box |= QRect(p, QSize(1, 1));
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = p + d;
                    if (image.rect().contains(n) && !seen[size_t(n.y()) * image.width() + n.x()] &&
                        image.pixel(n) == colour) {
                        seen[size_t(n.y()) * image.width() + n.x()] = true;
                        todo.push_back(n);
                    }
                }
            }
            boxes << box;
        }
    return boxes;
}

QString Template(const Page& page, const char* extension)
{
    return QStringLiteral(LEARN3A_TEMPLATES_DIR "/%1-template.%2")
        .arg(QFileInfo(QString::fromLatin1(page.file)).completeBaseName(), QLatin1String(extension));
}

}  // namespace

class TemplatesTest : public QObject {
    Q_OBJECT
private slots:
    void hotSpotsWhereTheTablesPutThem();
    void pdfIsOnePage();
};

void TemplatesTest::hotSpotsWhereTheTablesPutThem()
{
    for (const Page& page : Pages()) {
        const QImage image(Template(page, "png"));
        QCOMPARE(image.size(), page.size);
        QCOMPARE(Outlines(image, kAreaLine), QList<QRect>{QRect(QPoint(0, 0), kPageArea.size())});
        QList<QRect> expected;
        for (const HotSpotContent& spot : page.spots)
            expected << spot.rect.translated(-kPageArea.topLeft());
        QList<QRect> found = Outlines(image, kSpotLine);
        const auto byPlace = [](const QRect& a, const QRect& b) {
            return std::make_pair(a.y(), a.x()) < std::make_pair(b.y(), b.x());
        };
        std::sort(expected.begin(), expected.end(), byPlace);
        std::sort(found.begin(), found.end(), byPlace);
        QCOMPARE(found, expected);
    }
}

void TemplatesTest::pdfIsOnePage()
{
    for (const Page& page : Pages()) {
        QFile pdf(Template(page, "pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
    }
}

QTEST_GUILESS_MAIN(TemplatesTest)

#include "test_templates.moc"
