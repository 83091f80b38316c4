// Pictures held in memory: bitmaps checked and read, JPEGs read from their
// header and decoded at the first draw, with libjpeg's errors as EJPEG.

#include "TestJpegs.h"

#include "base/Exceptions.h"
#include "base/Graphics.h"
#include "base/JPEG.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>
#include <cstddef>
#include <cstdlib>
#include <jpeglib.h>
#include <jerror.h>
#include <vector>

namespace {

// The corpus folder comes from the LEARN3A_CORPUS environment variable at run time; a missing file
// stops the whole run through qFatal.
QByteArray CorpusFile(const QString& name)
{
    QFile file(qEnvironmentVariable("LEARN3A_CORPUS") + QStringLiteral("/pictures/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("corpus file %s missing", qPrintable(name));
    return file.readAll();
}

// The pixel format given decides how the BMP is written; bitmapChecks uses the default and
// Format_Indexed8.
QByteArray BmpOf(const QImage& image, QImage::Format format = QImage::Format_RGB888)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(format).save(&buffer, "BMP");
    return bytes;
}

// A 32x32 CMYK JPEG of one colour, as Adobe's programs write them: the four
// inks stored inverted (255 for none), with an Adobe marker saying so.
QByteArray CmykJpegOf(int c, int m, int y, int k)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer itself and sets size when compression finishes; the
    // buffer is copied out and released with std::free below.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = 32;
    info.image_height = 32;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // Called after in_color_space is set, because the defaults are chosen from it; for CMYK input
    // libjpeg keeps CMYK and writes the Adobe marker.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One row serves every line, since the picture has a single colour.
    std::vector<unsigned char> row(32 * 4);
    for (int x = 0; x < 32; ++x) {
        // The inks are stored inverted: cyan 255 is written as 0, and no ink as 255.
        row[size_t(x) * 4] = static_cast<unsigned char>(255 - c);
        row[size_t(x) * 4 + 1] = static_cast<unsigned char>(255 - m);
        row[size_t(x) * 4 + 2] = static_cast<unsigned char>(255 - y);
        row[size_t(x) * 4 + 3] = static_cast<unsigned char>(255 - k);
    }
    // Each call writes one line and advances next_scanline, 32 calls in all.
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// The image size written into the frame header.
QByteArray WithSize(QByteArray jpeg, int width, int height)
{
    // The first baseline frame marker is followed by a 2-byte length and a 1-byte precision, so
    // the height starts 5 bytes in and the width 7, both big-endian.
    const int sof = jpeg.indexOf("\xFF\xC0");
    qToBigEndian<quint16>(quint16(height), jpeg.data() + sof + 5);
    qToBigEndian<quint16>(quint16(width), jpeg.data() + sof + 7);
    return jpeg;
}

// A Windows icon file of one palette picture: `bpp` bits a pixel, a palette
// of `colours`, colours and mask in fixed patterns, some pixels masked out.
// Its pixels take `indices` different values: more than `colours` reach
// past the palette.
QByteArray IconOf(int width, int height, int bpp, int colours, int indices = 0)
{
    // 0 means one value for each palette colour.
    indices = indices > 0 ? indices : colours;
    // Appends the value's lowest bytes first, as the icon format stores numbers.
    const auto le = [](QByteArray& out, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xFF);
    };
    // Rows are padded to whole 4-byte words: 13 pixels at 1 bit need 2 bytes and take 4; 33 pixels
    // at 8 bits need 33 bytes and take 36, with an 8-byte mask row.
    const int colourRow = ((width * bpp + 31) / 32) * 4, maskRow = ((width + 31) / 32) * 4;
    QByteArray picture;
    // A 40-byte bitmap header whose height is doubled, since the colour rows and the mask rows
    // follow one after the other.
    for (const quint32 v : {40u, quint32(width), quint32(height * 2)})
        le(picture, v, 4);
    le(picture, 1, 2);
    le(picture, quint32(bpp), 2);
    // Compression, image size and the two resolutions are left 0, then comes the number of palette
    // colours used, then 0 important.
    for (const quint32 v : {0u, 0u, 0u, 0u, quint32(colours), 0u})
        le(picture, v, 4);
    // qRgb sets the top byte to 255, so written low byte first, each entry reads blue, green, red,
    // 255.
    for (int c = 0; c < colours; ++c)
        le(picture, qRgb(c * 37 % 256, c * 91 % 256, c * 53 % 256), 4);
    for (int y = 0; y < height; ++y) {
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < width; ++x) {
            // A value that moves along diagonals; with indices above colours some values have no
            // palette entry, such as 9 or 15 against a palette of 3.
            const int v = (x * 7 + y * 3) % indices;
            for (int bit = 0; bit < bpp; ++bit) {
                // Pixel x takes bits x*bpp to x*bpp+bpp-1, counted from each byte's top bit: at 4
                // bits, pixel 1's lowest bit is bit 7, the lowest bit of byte 0.
                const int at = x * bpp + bpp - 1 - bit;  // most significant bit first
                if (v & (1 << bit))
                    row[at / 8] = char(row[at / 8] | (0x80 >> (at % 8)));
            }
        }
        picture += row;
    }
    // The mask is one bit a pixel in the same row order; a set bit marks a pixel masked out, here
    // those where x + 2y is a multiple of 5, such as (0, 0) and (3, 1).
    for (int y = 0; y < height; ++y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < width; ++x)
            if ((x + 2 * y) % 5 == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        picture += row;
    }
    QByteArray file;
    // The directory header: reserved 0, type 1 for icons, and one image.
    for (const quint32 v : {0u, 1u, 1u})
        le(file, v, 2);
    // The single directory entry: width, height and colour count a byte each, a reserved byte, one
    // plane, the bit depth, the picture's size, and its offset 22, which is the 6-byte header plus
    // this 16-byte entry.
    le(file, quint32(width), 1);
    le(file, quint32(height), 1);
    le(file, quint32(colours), 1);
    le(file, 0, 1);
    le(file, 1, 2);
    le(file, quint32(bpp), 2);
    le(file, quint32(picture.size()), 4);
    le(file, 22, 4);
    return file + picture;
}

// The number from messages of the form "JPEG error #N", or -1 when the message has another form,
// so it never equals a libjpeg code.
int JpegErrorNumber(const EJPEG& e)
{
    const auto match = QRegularExpression(QStringLiteral("^JPEG error #(\\d+)$")).match(e.Message());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

}  // namespace

// Slots run in the order declared, each _data slot feeding the slot of the same name row by row.
class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void corpusPicturesDraw_data();
    void corpusPicturesDraw();
    void cmykJpegInItsColours_data();
    void cmykJpegInItsColours();
    void jpegSizeFromHeaderDecodeAtDraw();
    void jpegHeaderFailures_data();
    void jpegHeaderFailures();
    void brokenImageDataFailsOnceAtDraw();
    void emptyAndTruncatedJpeg();
    void jpegDecodedAheadDrawsTheSame_data();
    void jpegDecodedAheadDrawsTheSame();
    void iconsReadAsQtReadsThem_data();
    void iconsReadAsQtReadsThem();
    void bitmapChecks_data();
    void bitmapChecks();
};

// Three JPEG codings and three BMPs named for their odd widths, each compared with Qt's own
// decode.
void PicturesTest::corpusPicturesDraw_data()
{
    // clang-format off
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::newRow("baseline") << "testorig.jpg" << "TJPEGImage";
    QTest::newRow("progressive") << "testimgint.jpg" << "TJPEGImage";
    QTest::newRow("arithmetic") << "testimgari.jpg" << "TJPEGImage";
    QTest::newRow("bmp odd width 1") << "shira_bird8.bmp" << "TBitmap";
    QTest::newRow("bmp odd width 2") << "vgl_6434_0018a.bmp" << "TBitmap";
    QTest::newRow("bmp odd width 3") << "vgl_6548_0026a.bmp" << "TBitmap";
    // clang-format on
}

void PicturesTest::corpusPicturesDraw()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    const QByteArray bytes = CorpusFile(file);
    // Made from the class name in the kind column.
    auto graphic = NewGraphic(kind);
    graphic->LoadFromBytes(bytes);
    QImage reference;
    // Qt's own decoder supplies the expected size and colours.
    QVERIFY(reference.loadFromData(bytes));
    QCOMPARE(QSize(graphic->Width(), graphic->Height()), reference.size());
    QImage canvas(reference.size(), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    graphic->Draw(painter, {0, 0});
    painter.end();
    // The middle pixel matches an independent decode, within JPEG's tolerance.
    const QPoint mid(reference.width() / 2, reference.height() / 2);
    const QColor a = canvas.pixelColor(mid), b = reference.pixelColor(mid);
    // Each channel must be within 11 of the reference.
    QVERIFY(qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12);
}

// A CMYK page (as a school's scanner or publisher may send it) is drawn in
// its colours: each ink taken away from white.
void PicturesTest::cmykJpegInItsColours_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    // Expected colours follow from 255 minus each ink: half black, k = 128, gives 127 in every
    // channel.
    QTest::addColumn<QColor>("colour");
    QTest::newRow("no ink: white") << CmykJpegOf(0, 0, 0, 0) << QColor(255, 255, 255);
    QTest::newRow("cyan") << CmykJpegOf(255, 0, 0, 0) << QColor(0, 255, 255);
    QTest::newRow("magenta and yellow: red") << CmykJpegOf(0, 255, 255, 0) << QColor(255, 0, 0);
    QTest::newRow("cyan and yellow: green") << CmykJpegOf(255, 0, 255, 0) << QColor(0, 255, 0);
    QTest::newRow("half black: grey") << CmykJpegOf(0, 0, 0, 128) << QColor(127, 127, 127);
    QTest::newRow("full black") << CmykJpegOf(0, 0, 0, 255) << QColor(0, 0, 0);
    // clang-format on
}

void PicturesTest::cmykJpegInItsColours()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QColor, colour);
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(bytes);
    QImage canvas(32, 32, QImage::Format_RGB32);
    QPainter painter(&canvas);
    jpeg.Draw(painter, {0, 0});
    painter.end();
    const QColor drawn = canvas.pixelColor(16, 16);
    // Within 5 a channel, allowing for JPEG's loss; the drawn colour is named on failure.
    QVERIFY2(qAbs(drawn.red() - colour.red()) < 6 && qAbs(drawn.green() - colour.green()) < 6 &&
                 qAbs(drawn.blue() - colour.blue()) < 6,
             qPrintable(drawn.name()));
}

void PicturesTest::jpegSizeFromHeaderDecodeAtDraw()
{
    TJPEGImage jpeg;
    // Width and height are known from the header alone, before anything is decoded.
    jpeg.LoadFromBytes(JpegOf(Filled(120, 70, QColor(200, 30, 30))));
    QCOMPARE(jpeg.Width(), 120);
    QCOMPARE(jpeg.Height(), 70);
    QVERIFY(!jpeg.Decoded());
    QImage canvas(200, 100, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // Drawn at (10, 5), so (60, 40) falls inside the 120 by 70 picture and (5, 3) outside it,
    // where the white fill stays.
    jpeg.Draw(painter, {10, 5});
    painter.end();
    QVERIFY(jpeg.Decoded());
    QCOMPARE(jpeg.Bitmap().depth(), 24);  // 24-bit colour, 3 bytes a pixel
    const QColor inside = canvas.pixelColor(60, 40);
    QVERIFY(inside.red() > 180 && inside.green() < 60);
    QCOMPARE(canvas.pixelColor(5, 3), QColor(Qt::white));
}

void PicturesTest::jpegHeaderFailures_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    // The libjpeg error code expected in the message, or -2 for any positive code.
    QTest::addColumn<int>("code");
    const QByteArray good = JpegOf(Filled(64, 64, Qt::blue));
    QTest::newRow("not a JPEG") << QByteArray("GIF89a-------") << int(JERR_NO_SOI);
    // A size too big for libjpeg, written into an otherwise good header.
    QTest::newRow("absurd size") << WithSize(good, 60000, 60000) << int(JERR_IMAGE_TOO_BIG);
    QTest::newRow("12-bit samples") << CorpusFile(QStringLiteral("monkey12.jpg")) << int(JERR_BAD_PRECISION);
    // Cut inside the header, where the exact code raised is not fixed, only that there is one.
    QTest::newRow("header cut short") << good.left(30) << -2;
    // clang-format on
}

void PicturesTest::jpegHeaderFailures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    TJPEGImage jpeg;
    try {
        jpeg.LoadFromBytes(bytes);
        QFAIL("no EJPEG raised");
    } catch (const EJPEG& e) {
        if (code >= 0)
            QCOMPARE(JpegErrorNumber(e), code);
        else
            QVERIFY(JpegErrorNumber(e) > 0);
    }
}

void PicturesTest::brokenImageDataFailsOnceAtDraw()
{
    TJPEGImage jpeg;
    // WithoutQuantTables keeps the header readable, so the size is known and the failure waits for
    // the draw.
    jpeg.LoadFromBytes(WithoutQuantTables(JpegOf(Filled(80, 60, Qt::green))));
    QCOMPARE(jpeg.Width(), 80);
    QImage canvas(80, 60, QImage::Format_RGB32);
    QPainter painter(&canvas);
    try {
        jpeg.Draw(painter, {0, 0});
        QFAIL("first draw did not raise");
    } catch (const EJPEG& e) {
        QCOMPARE(JpegErrorNumber(e), int(JERR_NO_QUANT_TABLE));
    }
    jpeg.Draw(painter, {0, 0});  // later draws show what there is, silently
    // No rows came out of the failed decode.
    QCOMPARE(jpeg.DecodedRows(), 0);
}

void PicturesTest::emptyAndTruncatedJpeg()
{
    TJPEGImage empty;
    empty.LoadFromBytes(QByteArray());
    QCOMPARE(empty.Width(), 0);
    QImage canvas(10, 10, QImage::Format_RGB32);
    QPainter painter(&canvas);
    // The first draw of an empty picture raises; the draw after it does not.
    QVERIFY_THROWS_EXCEPTION(EJPEG, empty.Draw(painter, {0, 0}));
    empty.Draw(painter, {0, 0});

    // Data that ends early is only a warning: libjpeg completes the picture.
    const QByteArray whole = JpegOf(Filled(200, 200, Qt::red));
    TJPEGImage truncated;
    // Two thirds of the data still gives all 200 rows.
    truncated.LoadFromBytes(whole.left(whole.size() * 2 / 3));
    truncated.Draw(painter, {0, 0});
    QCOMPARE(truncated.DecodedRows(), 200);
}

// A picture decoded ahead on another thread (as a screen about to be shown
// starts it) is drawn, and fails, exactly as one decoded at its first draw;
// a picture read again meanwhile is the one drawn.
void PicturesTest::jpegDecodedAheadDrawsTheSame_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("first");    // read, then decoding started ahead
    QTest::addColumn<QByteArray>("second");   // read again before the draw, if any
    QTest::addColumn<int>("error");           // raised by the first draw, 0 for none
    QTest::addColumn<int>("rows");
    QTest::addColumn<QColor>("colour");       // at the middle, after the draws
    // 200 by 200, the canvas size, so the middle point (100, 100) is inside the picture.
    const QByteArray red = JpegOf(Filled(200, 200, Qt::red));
    const QByteArray blue = JpegOf(Filled(200, 200, Qt::blue));
    QTest::newRow("whole picture") << red << QByteArray() << 0 << 200 << QColor(Qt::red);
    // No colour check: what the missing third leaves is not fixed.
    QTest::newRow("data ending early") << red.left(red.size() * 2 / 3) << QByteArray() << 0 << 200 << QColor();
    // No rows are decoded, so the middle keeps the canvas's white fill.
    QTest::newRow("broken image data") << WithoutQuantTables(red) << QByteArray() << int(JERR_NO_QUANT_TABLE) << 0
                                       << QColor(Qt::white);
    // The blue reading replaces the red one whose decoding had already started.
    QTest::newRow("read again meanwhile") << red << blue << 0 << 200 << QColor(Qt::blue);
    // clang-format on
}

void PicturesTest::jpegDecodedAheadDrawsTheSame()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(int, error);
    QFETCH(int, rows);
    QFETCH(QColor, colour);
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(first);
    // Starts decoding ahead; the draws below must act as if it had not been started.
    jpeg.PrepareToDraw();
    if (!second.isEmpty())
        jpeg.LoadFromBytes(second);
    QImage canvas(200, 200, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    try {
        jpeg.Draw(painter, {0, 0});
        // Reached only when the first draw raised nothing, which must be what the row expects.
        QCOMPARE(0, error);
    } catch (const EJPEG& e) {
        QCOMPARE(JpegErrorNumber(e), error);
    }
    jpeg.Draw(painter, {0, 0});  // a later draw never raises
    painter.end();
    QCOMPARE(jpeg.DecodedRows(), rows);
    // An invalid QColor, as in the row for data ending early, skips the colour check.
    if (colour.isValid()) {
        const QColor drawn = canvas.pixelColor(100, 100);
        QVERIFY2(qAbs(drawn.red() - colour.red()) < 8 && qAbs(drawn.blue() - colour.blue()) < 8,
                 qPrintable(drawn.name()));
    }
}

void PicturesTest::iconsReadAsQtReadsThem_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    // The program's own icon, from the built-in folder the build names.
    QFile program(QStringLiteral(LEARN3A_BUILTIN_DIR "/learn3a.ico"));
    QVERIFY(program.open(QIODevice::ReadOnly));
    QTest::newRow("the program's icon") << program.readAll();
    QTest::newRow("2 colours, odd width") << IconOf(13, 7, 1, 2);
    QTest::newRow("16 colours") << IconOf(32, 32, 4, 16);
    QTest::newRow("200 of 256 colours") << IconOf(33, 5, 8, 200);
    // Values up to 15 against a palette of 3.
    QTest::newRow("indices past a palette of 3") << IconOf(9, 6, 4, 3, 16);
    // clang-format on
}

// The same pixels as Qt's own icon reader gives, masked ones transparent.
void PicturesTest::iconsReadAsQtReadsThem()
{
    QFETCH(QByteArray, bytes);
    // Both images are converted to ARGB32 so their pixels compare as the same 32-bit values.
    const QImage ours = ReadIcon(bytes).convertToFormat(QImage::Format_ARGB32);
    const QImage qts = ReadImage(bytes, "ico").convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!qts.isNull());
    QCOMPARE(ours.size(), qts.size());
    int transparent = 0;
    for (int y = 0; y < qts.height(); ++y)
        for (int x = 0; x < qts.width(); ++x) {
            const QRgb a = ours.pixel(x, y), b = qts.pixel(x, y);
            // Counted in Qt's reading, to show the mask made some pixels transparent.
            transparent += qAlpha(b) == 0;
            // Pixels transparent in both images are skipped, since their colour bits need not
            // agree.
            if (qAlpha(a) != 0 || qAlpha(b) != 0)
                QVERIFY2(
                    a == b,
                    qPrintable(QStringLiteral("(%1, %2): %3 against %4").arg(x).arg(y).arg(a, 8, 16).arg(b, 8, 16)));
        }
    QVERIFY(transparent > 0);
}

void PicturesTest::bitmapChecks_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    const QByteArray good = BmpOf(Filled(33, 17, Qt::yellow));
    // Patches one little-endian field of the good file at a BMP header offset: 10 pixel data
    // start, 14 info header size, 18 width, 22 height, 26 planes, 28 bits a pixel, 30 compression,
    // 46 colours used.
    auto patched32 = [&](int at, quint32 value) {
        QByteArray b = good;
        qToLittleEndian<quint32>(value, b.data() + at);
        return b;
    };
    auto patched16 = [&](int at, quint16 value) {
        QByteArray b = good;
        qToLittleEndian<quint16>(value, b.data() + at);
        return b;
    };
    QTest::newRow("good") << good << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("no BM") << QByteArray("XY").append(good.mid(2)) << false;
    QTest::newRow("header only") << good.left(20) << false;
    // The last 40 bytes of pixel rows are missing.
    QTest::newRow("pixels cut off") << good.left(good.size() - 40) << false;
    QTest::newRow("absurd width") << patched32(18, 1u << 30) << false;
    QTest::newRow("zero height") << patched32(22, 0) << false;
    QTest::newRow("odd depth") << patched16(28, 7) << false;
    QTest::newRow("two planes") << patched16(26, 2) << false;
    QTest::newRow("unknown compression") << patched32(30, 9) << false;
    // Pixel data said to start 10 bytes past the file's end.
    QTest::newRow("pixels past the end") << patched32(10, quint32(good.size() + 10)) << false;
    QTest::newRow("unknown header size") << patched32(14, 77) << false;
    QByteArray indexed = BmpOf(Filled(33, 17, Qt::yellow), QImage::Format_Indexed8);
    QTest::newRow("indexed") << indexed << true;
    // The colours-used field is set to 257 in the palette file.
    qToLittleEndian<quint32>(257, indexed.data() + 46);
    QTest::newRow("more than 256 colours") << indexed << false;
    // clang-format on
}

void PicturesTest::bitmapChecks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    TBitmap bitmap;
    // A valid file must load with its 33 by 17 size and then decode without raising.
    if (valid) {
        bitmap.LoadFromBytes(bytes);
        QCOMPARE(QSize(bitmap.Width(), bitmap.Height()), QSize(33, 17));
        bitmap.Decode();  // what the header check takes, the decoder takes too
        return;
    }
    try {
        bitmap.LoadFromBytes(bytes);
        QFAIL("accepted a bad bitmap");
    } catch (const EInvalidGraphic& e) {
        // Every refusal here gives the same message, whatever the fault in the file.
        QCOMPARE(e.Message(), QStringLiteral("Bitmap image is not valid"));
    }
}

QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
