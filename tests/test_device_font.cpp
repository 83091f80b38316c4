// The font games draw device text with: the face handed to the emulator is a
// single face and holds what a Chinese lesson writes, from any face of a font
// collection; the sans face found on this machine is served at a fraction
// of its file's size, whatever the desktop's language.

#include "player/DeviceFonts.h"

#include <QFileInfo>
#include <QTest>
#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <memory>

namespace {

struct Face {
    std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> blob{nullptr, hb_blob_destroy};
    std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> face{nullptr, hb_face_destroy};
    std::unique_ptr<hb_set_t, decltype(&hb_set_destroy)> characters{hb_set_create(), hb_set_destroy};

    explicit Face(const QByteArray& bytes)
    {
        blob.reset(hb_blob_create(bytes.constData(), bytes.size(), HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr));
        face.reset(hb_face_create(blob.get(), 0));
        hb_face_collect_unicodes(face.get(), characters.get());
    }
    bool Has(char32_t c) const { return hb_set_has(characters.get(), c); }
};

}  // namespace

class DeviceFontTest : public QObject {
    Q_OBJECT
private slots:
    void cutHoldsALessonsText_data();
    void cutHoldsALessonsText();
    void theInstalledSansFaceIsServedCut_data();
    void theInstalledSansFaceIsServedCut();
};

void DeviceFontTest::cutHoldsALessonsText_data()
{
    // clang-format off
    QTest::addColumn<QString>("file");
    QTest::addColumn<unsigned>("index");
    QTest::newRow("WenQuanYi Micro Hei") << QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc") << 0u;
    QTest::newRow("WenQuanYi Micro Hei Mono") << QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc") << 1u;
    QTest::newRow("AR PL UMing CN") << QStringLiteral("/usr/share/fonts/truetype/arphic/uming.ttc") << 1u;
    // clang-format on
}

void DeviceFontTest::cutHoldsALessonsText()
{
    QFETCH(QString, file);
    QFETCH(unsigned, index);
    const QByteArray cut = DeviceFont::CutForLessons(file, index);
    QVERIFY(!cut.isEmpty());
    QCOMPARE(hb_face_count(Face(cut).blob.get()), 1u);
    qInfo("%lld of %lld bytes", qint64(cut.size()), QFileInfo(file).size());
    const Face face(cut);
    // Chinese (GB 2312's first and last), pinyin with its tone marks, punctuation and full-width forms.
    for (char32_t c : U"苹果太阳学校啊齄 apple AZaz09 āáǎàēěīǐōǒūǔǖǘǚǜü ，。！？“”《》、：；（）　ＡＢ１２")
        if (c)
            QVERIFY2(face.Has(c), qPrintable(QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0'))));
    QVERIFY(!face.Has(U'가'));  // Korean is left out
    QVERIFY(DeviceFont::CutForLessons(QStringLiteral("/nonexistent.ttf")).isEmpty());
}

void DeviceFontTest::theInstalledSansFaceIsServedCut_data()
{
    QTest::addColumn<QByteArray>("locale");
    for (const char* locale : {"C.UTF-8", "en_US.UTF-8", "zh_CN.UTF-8", "zh_TW.UTF-8"})
        QTest::newRow(locale) << QByteArray(locale);
}

void DeviceFontTest::theInstalledSansFaceIsServedCut()
{
    // fontconfig takes the desktop's languages from the environment once,
    // when it starts.
    QFETCH(QByteArray, locale);
    qputenv("LANG", locale);
    qputenv("LC_ALL", locale);
    FcFini();
    const DeviceFont font;
    QVERIFY2(QFileInfo(font.File()).fileName() == QLatin1String("wqy-microhei.ttc"), qPrintable(font.File()));
    const Face face(font.Data());
    QVERIFY(face.Has(U'苹'));
    QVERIFY(font.Data().size() < QFileInfo(font.File()).size() / 3);
}

QTEST_GUILESS_MAIN(DeviceFontTest)
#include "test_device_font.moc"
