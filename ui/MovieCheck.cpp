#include "ui/MovieCheck.h"

#include <QtEndian>
#include <lzma.h>
#include <memory>

namespace {

// Larger movies than this are taken for a damaged header: no game of a
// school's is anywhere near it.
constexpr quint32 kLargestMovie = 256u * 1024 * 1024;

quint16 U16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 U32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

// zlib-compressed (CWS): the body after the 8-byte header, inflated.
QByteArray InflateZlib(const QByteArray& compressed, quint32 bodyLength)
{
    // qUncompress takes the expected size first, big-endian.
    QByteArray framed(4, Qt::Uninitialized);
    qToBigEndian(bodyLength, framed.data());
    framed += compressed;
    return qUncompress(framed);
}

// LZMA-compressed (ZWS): 4 bytes of compressed length, 5 of LZMA
// properties, then the data; decoded as an "lzma alone" stream.
QByteArray InflateLzma(const QByteArray& afterHeader, quint32 bodyLength)
{
    // The compressed length the header gives must be there in full.
    if (afterHeader.size() < 9 || quint64(afterHeader.size()) < 9 + quint64(U32(afterHeader, 0)))
        return {};
    QByteArray alone = afterHeader.mid(4, 5);
    QByteArray size(8, Qt::Uninitialized);
    qToLittleEndian(quint64(bodyLength), size.data());
    alone += size;
    alone += afterHeader.mid(9);

    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&stream, 64u * 1024 * 1024) != LZMA_OK)
        return {};
    const std::unique_ptr<lzma_stream, void (*)(lzma_stream*)> end(&stream, lzma_end);
    QByteArray body(qsizetype(bodyLength), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<const uint8_t*>(alone.constData());
    stream.avail_in = size_t(alone.size());
    stream.next_out = reinterpret_cast<uint8_t*>(body.data());
    stream.avail_out = size_t(body.size());
    const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
    if ((result != LZMA_OK && result != LZMA_STREAM_END) || stream.avail_out != 0)
        return {};
    return body;
}

// The frame header and the tags, which must chain to the end tag.
bool WellFormedBody(const QByteArray& body)
{
    if (body.isEmpty())
        return false;
    const int bits = 5 + 4 * (quint8(body[0]) >> 3);
    qsizetype at = (bits + 7) / 8 + 4;  // the stage's rectangle, frame rate and count
    while (at + 2 <= body.size()) {
        const quint16 header = U16(body, at);
        at += 2;
        qint64 length = header & 0x3F;
        if (length == 0x3F) {
            if (at + 4 > body.size())
                return false;
            length = U32(body, at);
            at += 4;
        }
        if (length > body.size() - at)
            return false;
        at += length;
        if ((header >> 6) == 0)
            return true;  // the end tag
    }
    return false;
}

}  // namespace

MovieFault CheckFlashMovie(const QByteArray& bytes)
{
    if (bytes.size() < 8)
        return MovieFault::NotAMovie;
    const QByteArray signature = bytes.left(3);
    if (signature != "FWS" && signature != "CWS" && signature != "ZWS")
        return MovieFault::NotAMovie;
    const int version = quint8(bytes[3]);
    const quint32 length = U32(bytes, 4);
    if (version == 0 || version > 64 || length < 8 + 1 || length > kLargestMovie)
        return MovieFault::Damaged;

    const quint32 bodyLength = length - 8;
    QByteArray body;
    if (signature == "FWS") {
        if (quint64(bytes.size()) < length)
            return MovieFault::Damaged;  // cut short
        body = bytes.mid(8, bodyLength);
    } else if (signature == "CWS") {
        body = InflateZlib(bytes.mid(8), bodyLength);
    } else {
        body = InflateLzma(bytes.mid(8), bodyLength);
    }
    if (quint64(body.size()) != bodyLength || !WellFormedBody(body))
        return MovieFault::Damaged;
    return MovieFault::None;
}
