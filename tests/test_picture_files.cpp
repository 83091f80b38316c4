// Loading page pictures from files: the extension rule, the open and read,
// each failure leaving the held picture untouched, and no caching.

#include "UnitTestMain.h"

#include "base/Exceptions.h"
#include "media/PictureFile.h"
#include "base/JPEG.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Names are relative to the current directory, which is the temporary folder once initTestCase has
// moved there. A failed open records a test failure but returns only from this helper, so the
// caller goes on.
void WriteFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Makes a picture of one colour in a format Qt can write, 40 by 30 unless a size is given; the
// icon below is made 16 by 16.
QByteArray Encoded(QColor colour, const char* format, QSize size = {40, 30})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Draws the picture at the origin of a canvas its own size and returns the middle pixel, (20, 15)
// for a 40 by 30 picture, so a decoded red picture reads as red.
QColor Drawn(TPicture& picture)
{
    QImage canvas(picture.Width(), picture.Height(), QImage::Format_RGB32);
    QPainter painter(&canvas);
    picture.Graphic()->Draw(painter, {0, 0});
    painter.end();
    return canvas.pixelColor(canvas.width() / 2, canvas.height() / 2);
}

}  // namespace

class PictureFilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void kindFromExtension_data();
    void kindFromExtension();
    void failuresKeepThePicture_data();
    void failuresKeepThePicture();
    void shortReadIsAStreamError();
    void emptyJpegLoadsAndFailsAtDraw();
    void everyLoadReadsTheFileAnew();

private:
    // Created with the test object; the files written into it are removed when it is destroyed.
    QTemporaryDir dir_;
    QString oldCurrent_;
};

void PictureFilesTest::initTestCase()
{
    // The content folder is the current directory, as for the program.
    oldCurrent_ = QDir::currentPath();
    // Every file name below is relative, so the files land in the temporary folder only if this
    // succeeds.
    QVERIFY(QDir::setCurrent(dir_.path()));
    WriteFile("word-1.JPG", Encoded(Qt::red, "JPG"));
    WriteFile("page.Jpg", Encoded(Qt::red, "JPG"));
    WriteFile("unit.one.jpeg", Encoded(Qt::red, "JPG"));
    // BMP content behind a name that also contains .jpg, for the row where the last dot decides.
    WriteFile("photo.jpg.bmp", Encoded(Qt::red, "BMP"));
    WriteFile("icon.ICO", Encoded(Qt::red, "ICO", {16, 16}));
    // Too short to be a whole JPEG header; loading it is expected to raise EJPEG.
    WriteFile("broken.jpg", QByteArray("\xFF\xD8\xFF\xC0\x00\x02", 6));
    WriteFile("empty.jpg", QByteArray());
    WriteFile("drawing.wmf", QByteArray(100, 'x'));
    // A real PNG, so its refusal can only come from the extension.
    WriteFile("photo.png", Encoded(Qt::red, "PNG"));
    // A folder named like a JPEG, for the open error on a directory.
    QVERIFY(QDir().mkdir("folder.jpg"));
}

void PictureFilesTest::cleanupTestCase() { QDir::setCurrent(oldCurrent_); }

void PictureFilesTest::kindFromExtension_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("upper case") << "word-1.JPG" << "TJPEGImage";
    QTest::newRow("mixed case") << "page.Jpg" << "TJPEGImage";
    QTest::newRow("two dots, jpeg") << "unit.one.jpeg" << "TJPEGImage";
    QTest::newRow("last dot counts") << "photo.jpg.bmp" << "TBitmap";
    QTest::newRow("icon") << "icon.ICO" << "TIcon";
    // clang-format on
}

// The handler is set before the load, so a count of 1 shows that a successful load signals one
// change; the red middle pixel shows the content was decoded, not only classified.
void PictureFilesTest::kindFromExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    LoadPictureFile(picture, name);
    QCOMPARE(picture.Graphic()->ClassName(), kind);
    QCOMPARE(changes, 1);
    QCOMPARE(Drawn(picture).red() > 200, true);
}

void PictureFilesTest::failuresKeepThePicture_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // The open error quotes the full path, which is the temporary folder followed by the given
    // name.
    const QString here = QDir::currentPath() + QLatin1Char('/');
    QTest::newRow("png") << "photo.png" << "EInvalidGraphic" << "Unknown picture file extension (.png)";
    // The extension appears in the message as written, with its case kept; a name with no dot
    // shows the dot alone.
    QTest::newRow("case kept") << "ANIM.GIF" << "EInvalidGraphic" << "Unknown picture file extension (.GIF)";
    QTest::newRow("no extension") << "README" << "EInvalidGraphic" << "Unknown picture file extension (.)";
    QTest::newRow("missing") << "1-2.JPG" << "EFOpenError"
                             << "Cannot open file \"" + here + "1-2.JPG\". No such file or directory";
    QTest::newRow("missing folder") << "no/where.jpg" << "EFOpenError"
                                    << "Cannot open file \"" + here + "no/where.jpg\". No such file or directory";
    QTest::newRow("a folder") << "folder.jpg" << "EFOpenError"
                              << "Cannot open file \"" + here + "folder.jpg\". Is a directory";
    // The libjpeg error number is not fixed here, so the trailing '*' asks only for the prefix.
    QTest::newRow("broken header") << "broken.jpg" << "EJPEG" << "JPEG error #*";
    QTest::newRow("metafile") << "drawing.wmf" << "EInvalidGraphic" << "Metafiles cannot be shown on this system";
    // clang-format on
}

void PictureFilesTest::failuresKeepThePicture()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    TPicture picture;
    LoadPictureFile(picture, "word-1.JPG");
    // The good picture's graphic, compared after the failing load to show it was neither replaced
    // nor dropped.
    TGraphic* before = picture.Graphic();
    int changes = 0;
    // Attached after the good load, so the count covers only the failing load and must stay 0.
    picture.OnChange = [&] { ++changes; };
    try {
        LoadPictureFile(picture, name);
        QFAIL("no failure");
    } catch (const Exception& e) {
        QCOMPARE(QString::fromLatin1(e.ClassName()), kind);
        if (message.endsWith('*'))
            QVERIFY2(e.Message().startsWith(message.chopped(1)), qPrintable(e.Message()));
        else
            QCOMPARE(e.Message(), message);
    }
    QCOMPARE(picture.Graphic(), before);
    QCOMPARE(changes, 0);
}

// A file that holds fewer bytes than it claims: kernel attribute files say
// 4096 and give a few.
void PictureFilesTest::shortReadIsAStreamError()
{
    // Kernel attribute files report a size of 4096; where this one does not, a short read cannot
    // be set up and the test is skipped.
    const QString attribute = QStringLiteral("/sys/devices/system/cpu/online");
    if (QFileInfo(attribute).size() != 4096)
        QSKIP("no kernel attribute file to read short");
    // A link named .jpg, so the JPEG loader is picked and reads through the link.
    QVERIFY(QFile::link(attribute, "short.jpg"));
    TPicture picture;
    try {
        LoadPictureFile(picture, "short.jpg");
        QFAIL("no failure");
    } catch (const EReadError& e) {
        QCOMPARE(e.Message(), QStringLiteral("Stream read error"));
    }
    // A read that fails part way leaves nothing loaded.
    QVERIFY(picture.Empty());
}

void PictureFilesTest::emptyJpegLoadsAndFailsAtDraw()
{
    TPicture picture;
    // Zero bytes load without error and give a width of 0; the JPEG error comes only when drawing.
    LoadPictureFile(picture, "empty.jpg");
    QCOMPARE(picture.Width(), 0);
    QImage canvas(10, 10, QImage::Format_RGB32);
    QPainter painter(&canvas);
    QVERIFY_THROWS_EXCEPTION(EJPEG, picture.Graphic()->Draw(painter, {0, 0}));
}

void PictureFilesTest::everyLoadReadsTheFileAnew()
{
    TPicture picture;
    WriteFile("changing.jpg", Encoded(Qt::red, "JPG"));
    LoadPictureFile(picture, "changing.jpg");
    QVERIFY(Drawn(picture).red() > 200);
    // A different colour and size, so a width of 60 can only come from reading the file again.
    WriteFile("changing.jpg", Encoded(Qt::blue, "JPG", {60, 20}));
    LoadPictureFile(picture, "changing.jpg");
    QCOMPARE(picture.Width(), 60);
    QVERIFY(Drawn(picture).blue() > 200 && Drawn(picture).red() < 60);
    QFile::remove("changing.jpg");
    // Once the file is gone the open fails, and the picture from the second load stays, still 60
    // wide.
    QVERIFY_THROWS_EXCEPTION(EFOpenError, LoadPictureFile(picture, "changing.jpg"));
    QCOMPARE(picture.Width(), 60);
}

LEARN3A_UNIT_TEST_MAIN(PictureFilesTest)
#include "test_picture_files.moc"
