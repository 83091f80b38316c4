// The check a movie passes before the player sees it: whole movies of all
// three kinds pass, and so do movies Flash played though a strict reading
// would refuse them (no end tag, a declared length longer or shorter than
// the file, an LZMA dictionary of any size), real ones from Ruffle's test
// corpus among them; a file that is no movie, one cut short inside a tag,
// and a header over garbage fail, each the way the error box words it.

#include "ui/MovieCheck.h"

#include <QFile>
#include <QTest>
#include <QtEndian>
#include <cstddef>
#include <cstdint>
#include <lzma.h>
#include <utility>

namespace {

QByteArray Corpus(const char* name)
{
    QFile file(QStringLiteral(LEARN3A_CORPUS "/movies/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("corpus movie %s missing", name);
    return file.readAll();
}

QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(LEARN3A_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", name);
    return file.readAll();
}

// The movie's body after its 8-byte header, from the zlib-compressed fixture.
QByteArray Body(const QByteArray& cws)
{
    QByteArray framed(4, Qt::Uninitialized);
    qToBigEndian(qFromLittleEndian<quint32>(cws.constData() + 4) - 8, framed.data());
    return qUncompress(framed + cws.mid(8));
}

QByteArray Uncompressed(const QByteArray& cws) { return "FWS" + cws.mid(3, 5) + Body(cws); }

// The same movie compressed with LZMA, as ZWS: compressed length, the five
// LZMA property bytes, then the data.
QByteArray LzmaCompressed(const QByteArray& cws)
{
    const QByteArray body = Body(cws);
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&stream, &options) != LZMA_OK)
        qFatal("lzma");
    QByteArray alone(body.size() + 1024, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<const uint8_t*>(body.constData());
    stream.avail_in = size_t(body.size());
    stream.next_out = reinterpret_cast<uint8_t*>(alone.data());
    stream.avail_out = size_t(alone.size());
    if (lzma_code(&stream, LZMA_FINISH) != LZMA_STREAM_END)
        qFatal("lzma");
    alone.truncate(alone.size() - qsizetype(stream.avail_out));
    lzma_end(&stream);
    // "alone" is 5 property bytes, 8 of size, then the data.
    const QByteArray data = alone.mid(13);
    QByteArray length(4, Qt::Uninitialized);
    qToLittleEndian(quint32(data.size()), length.data());
    return "ZWS" + cws.mid(3, 5) + length + alone.left(5) + data;
}

}  // namespace

class MovieCheckTest : public QObject {
    Q_OBJECT
private slots:
    void movies_data();
    void movies();
};

void MovieCheckTest::movies_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("fault");
    const QByteArray cws = Fixture("solid.swf");
    const QByteArray fws = Uncompressed(cws);
    const QByteArray zws = LzmaCompressed(cws);
    const int none = int(MovieFault::None), notAMovie = int(MovieFault::NotAMovie), damaged = int(MovieFault::Damaged);
    QTest::newRow("zlib-compressed") << cws << none;
    QTest::newRow("uncompressed") << fws << none;
    QTest::newRow("LZMA-compressed") << zws << none;
    QTest::newRow("a web page") << QByteArray("<html>not a movie</html>") << notAMovie;
    QTest::newRow("empty") << QByteArray() << notAMovie;
    QTest::newRow("only the signature") << cws.left(3) << notAMovie;
    for (const auto& [name, movie] : {std::pair{"zlib", cws}, std::pair{"uncompressed", fws}, std::pair{"LZMA", zws}}) {
        QTest::addRow("%s, cut after its header", name) << movie.left(8) << damaged;
        QTest::addRow("%s, cut in half", name) << movie.left(movie.size() / 2) << damaged;
        // Compressed, the last byte is the stream's check: the movie is whole.
        QTest::addRow("%s, last byte missing", name) << movie.chopped(1) << (movie == fws ? damaged : none);
    }
    QTest::newRow("header over garbage") << QByteArray("FWS\x0a\xff\xff\xff\x7f") + QByteArray(4000, '\x5a') << damaged;
    QByteArray lying = fws;
    qToLittleEndian(quint32(fws.size() + 100), lying.data() + 4);
    QTest::newRow("length longer than the file") << lying << none;
    qToLittleEndian(quint32(fws.size() - 10), lying.data() + 4);
    QTest::newRow("length shorter than the file") << lying << none;
    QTest::newRow("no end tag") << fws.chopped(2) << none;
    QByteArray wideDictionary = zws;
    qToLittleEndian(quint32(0xFFFFFFFF), wideDictionary.data() + 13);  // the properties' dictionary size
    QTest::newRow("LZMA dictionary of 4 GiB") << wideDictionary << none;
    QByteArray noEnd = fws;
    noEnd[noEnd.size() - 2] = '\x45';  // the end tag turned into a tag that runs past the end
    QTest::newRow("tags run past the end") << noEnd << damaged;
    QByteArray version = cws;
    version[3] = 0;
    QTest::newRow("version 0") << version << damaged;
    QTest::newRow("zlib garbage") << QByteArray("CWS\x0a\x00\x10\x00\x00") + QByteArray(500, '\x33') << damaged;
    // Ruffle's test corpus: movies Flash played, which a stricter check had
    // refused (an LZMA stream without its end marker, a zero frame rate, no
    // end tag), ordinary ones, and a movie cut inside a tag on purpose.
    for (const char* name : {"avm2-op_coerce.swf", "avm2-stage_framerate_zero.swf", "avm2-doabc_is_eager.swf",
                             "from_shumway-ZeroClipboardTest.swf", "avm2-array_concat.swf", "avm1-array_concat.swf"})
        QTest::addRow("corpus %s", name) << Corpus(name) << none;
    QTest::newRow("corpus: a tag past the end of the file") << Corpus("avm1-bad_swf_tag_past_eof.swf") << damaged;
    // clang-format on
}

void MovieCheckTest::movies()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, fault);
    QCOMPARE(int(CheckFlashMovie(bytes)), fault);
}

QTEST_GUILESS_MAIN(MovieCheckTest)
#include "test_movie_check.moc"
