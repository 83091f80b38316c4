// The page templates as a teacher opens them: in each picture the hot
// spots' outlines lie exactly where the content tables put the hot spots
// (relative to the page area's corner), in click order, and the marked area
// is the one the screen shows; the hatched parts are exactly where an inert
// spot of the screen's layout lies above a hot spot (the word page's eighth
// word has one), inside its outline; each PDF is one page.

#include "content/DemoPages.h"
#include "content/InertSpots.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

const QRgb kSpotLine = qRgb(255, 0, 0);
const QRgb kAreaLine = qRgb(0, 0, 255);
const QRgb kDeadFill = qRgb(255, 255, 0);
const QRgb kDeadHatch = qRgb(128, 0, 128);

// Bounding boxes of the groups of touching pixels of the given colours.
QList<QRect> Outlines(const QImage& image, QRgb colour, QRgb alsoColour = 0)
{
    const auto wanted = [&](QRgb pixel) { return pixel == colour || (alsoColour && pixel == alsoColour); };
    QList<QRect> boxes;
    std::vector<bool> seen(size_t(image.width()) * size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (seen[size_t(y) * image.width() + x] || !wanted(image.pixel(x, y)))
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
                        wanted(image.pixel(n))) {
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
    void deadPartsHatched();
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

void TemplatesTest::deadPartsHatched()
{
    int hatched = 0;
    for (const Page& page : Pages()) {
        const std::vector<QRect> inert = InertSpots(QStringLiteral(LEARN3A_LAYOUT_DIR "/") + page.layout);
        QVERIFY(!inert.empty());
        QList<QRect> expected;
        for (const HotSpotContent& spot : page.spots)
            for (const QRect& above : inert) {
                const QRect dead = spot.rect & above & spot.rect.adjusted(1, 1, -1, -1);
                if (!dead.isEmpty())
                    expected << dead.translated(-kPageArea.topLeft());
            }
        const QImage image(Template(page, "png"));
        QCOMPARE(Outlines(image, kDeadFill, kDeadHatch), expected);
        hatched += int(expected.size());
    }
    // The eighth word under the word page's Image13.
    QCOMPARE(hatched, 1);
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
