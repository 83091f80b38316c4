#include "ui/MovieCheck.h"

#include <QtEndian>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <lzma.h>
#include <memory>
#include <zlib.h>

namespace {

// Larger movies than this are taken for a damaged header: no game of a
// school's is anywhere near it. It also bounds what decompression may take.
constexpr quint32 kLargestMovie = 256u * 1024 * 1024;

quint16 U16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 U32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

// zlib-compressed (CWS): as much of the body as inflates, up to `limit`
// bytes; a stream that ends early or breaks gives what came before.
QByteArray InflateZlib(const QByteArray& compressed, quint32 limit)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, inflateEnd);
    QByteArray body;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    int result = Z_OK;
    while (result == Z_OK && quint32(body.size()) < limit) {
        const qsizetype had = body.size();
        body.resize(std::min<qsizetype>(qsizetype(limit), had + 256 * 1024));
        stream.next_out = reinterpret_cast<Bytef*>(body.data() + had);
        stream.avail_out = uInt(body.size() - had);
        result = inflate(&stream, Z_NO_FLUSH);
        body.resize(body.size() - qsizetype(stream.avail_out));
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break;  // the input ended first
    }
    return body;
}

// LZMA-compressed (ZWS): 4 bytes of compressed length, 5 of LZMA
// properties, then the data; decoded as an "lzma alone" stream of the
// declared body length. The dictionary need never be larger than the body,
// so it is bounded by it: the decoder's memory follows the declared length,
// whatever dictionary the movie's properties ask for.
QByteArray InflateLzma(const QByteArray& afterHeader, quint32 bodyLength)
{
    if (afterHeader.size() <= 9)
        return {};
    QByteArray alone = afterHeader.mid(4, 5);
    const quint32 dictionary = std::max<quint32>(4096, std::min(U32(alone, 1), bodyLength));
    qToLittleEndian(dictionary, alone.data() + 1);
    QByteArray size(8, Qt::Uninitialized);
    qToLittleEndian(quint64(bodyLength), size.data());
    alone += size;
    alone += afterHeader.mid(9);

    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&stream, UINT64_MAX) != LZMA_OK)
        return {};
    const std::unique_ptr<lzma_stream, void (*)(lzma_stream*)> end(&stream, lzma_end);
    QByteArray body(qsizetype(bodyLength), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<const uint8_t*>(alone.constData());
    stream.avail_in = size_t(alone.size());
    stream.next_out = reinterpret_cast<uint8_t*>(body.data());
    stream.avail_out = size_t(body.size());
    // What decodes before a fault is judged as it stands, as a short body is.
    [[maybe_unused]] const lzma_ret decoded = lzma_code(&stream, LZMA_FINISH);
    body.truncate(body.size() - qsizetype(stream.avail_out));
    return body;
}

// The frame header and the tags: each tag must lie whole within the data,
// up to the end tag or the data's end, or past the length the header
// declared (where Flash stopped reading).
MovieVerdict JudgeBody(const QByteArray& body, quint32 declaredBody)
{
    const MovieVerdict cutShort{MovieFault::Damaged, "cut short inside a tag"};
    if (body.isEmpty())
        return {MovieFault::Damaged, "nothing after the header"};
    const int bits = 5 + 4 * (quint8(body[0]) >> 3);
    qsizetype at = (bits + 7) / 8 + 4;  // the stage's rectangle, frame rate and count
    if (at > body.size())
        return {MovieFault::Damaged, "cut short inside the frame header"};
    while (at < body.size()) {
        if (at >= qsizetype(declaredBody))
            return {};  // what lies past the declared length is not read
        if (at + 2 > body.size())
            return cutShort;
        const quint16 header = U16(body, at);
        at += 2;
        qint64 length = header & 0x3F;
        if (length == 0x3F) {
            if (at + 4 > body.size())
                return cutShort;
            length = U32(body, at);
            at += 4;
        }
        if ((header >> 6) == 0)
            return {};  // the end tag
        if (length > body.size() - at)
            return cutShort;
        at += length;
    }
    return {};  // no end tag: the player plays what there is
}

}  // namespace

MovieVerdict JudgeFlashMovie(const QByteArray& bytes)
{
    if (bytes.size() < 8)
        return {MovieFault::NotAMovie, "shorter than a movie's header"};
    const QByteArray signature = bytes.left(3);
    if (signature != "FWS" && signature != "CWS" && signature != "ZWS")
        return {MovieFault::NotAMovie, "no Flash signature"};
    const int version = quint8(bytes[3]);
    const quint32 length = U32(bytes, 4);
    if (version == 0 || version > 64)
        return {MovieFault::Damaged, "impossible version"};
    if (length > kLargestMovie)
        return {MovieFault::Damaged, "declared length over 256 MiB"};
    if (bytes.size() == 8)
        return {MovieFault::Damaged, "nothing after the header"};

    const quint32 declaredBody = length > 8 ? length - 8 : 0;
    QByteArray body;
    if (signature == "FWS")
        body = bytes.mid(8);
    else if (signature == "CWS")
        body = InflateZlib(bytes.mid(8), kLargestMovie);
    else
        body = InflateLzma(bytes.mid(8), declaredBody);
    if (body.isEmpty())
        return {MovieFault::Damaged, "the body does not decompress"};
    return JudgeBody(body, declaredBody);
}
