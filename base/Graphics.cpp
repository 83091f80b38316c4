/*
 * Turns stored picture bytes into graphics that can be drawn. A bitmap is only checked by its
 * header when loaded; Qt's BMP reader decodes it when it is first drawn, and its bytes are then
 * dropped. An icon is decoded at once, by a reader of its own for uncompressed palette pictures
 * and by Qt's reader for anything else. NewGraphic builds a graphic from its class name, and
 * TPicture holds one, reporting each replacement through OnChange. Pictures that cannot be read
 * raise EInvalidGraphic.
 */
#include "base/Graphics.h"

#include "base/Exceptions.h"
#include "base/JPEG.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <utility>

namespace {

quint32 le32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// The picture's size from a header Windows itself would accept: sizes,
// planes, depth, compression and palette that fit together, and pixel data
// that lies inside the file. Empty for any other.
QSize WellFormedBitmapHeader(const QByteArray& b)
{
    constexpr int kFileHeader = 14;
    if (b.size() < kFileHeader + 12 || b[0] != 'B' || b[1] != 'M')
        return {};
    const quint32 offBits = le32(b, 10);
    const quint32 infoSize = le32(b, 14);
    qint64 width = 0, height = 0;
    int planes = 0, bpp = 0;
    quint32 compression = 0;
    // The 12-byte core header stores its sizes in 16-bit fields, so they can never be negative.
    if (infoSize == 12) {
        width = le16(b, 18);
        height = le16(b, 20);
        planes = le16(b, 22);
        bpp = le16(b, 24);
    } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 108 || infoSize == 124) {
        // The longer header must be wholly inside the data before its 32-bit fields are read.
        if (b.size() < kFileHeader + int(infoSize))
            return {};
        width = qint32(le32(b, 18));
        height = qint32(le32(b, 22));
        planes = le16(b, 26);
        bpp = le16(b, 28);
        compression = le32(b, 30);
    } else {
        return {};
    }
    // A negative height marks rows stored top-down; only its magnitude matters for the size.
    if (height < 0)
        height = -height;
    // Width and height are 64-bit here, so their product cannot overflow before it is compared
    // with the limit.
    if (width <= 0 || height <= 0 || planes != 1 || width * height > kMaxPicturePixels)
        return {};
    switch (bpp) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: return {};
    }
    // Run-length data is accepted only in the depth it belongs to: RLE8 for 8 bits and RLE4 for 4.
    const bool rle = (compression == 1 && bpp == 8) || (compression == 2 && bpp == 4);
    const bool plain = compression == 0 || (compression == 3 && (bpp == 16 || bpp == 32));
    if (!rle && !plain)
        return {};
    if (offBits < kFileHeader + infoSize || offBits > quint32(b.size()))
        return {};
    // A palette of at most 256 colours, inside the file.
    if (bpp <= 8) {
        // A colour count of 0 means the full 2^bpp. Example: 8 bits with a 40-byte header needs 14
        // + 40 + 256 × 4 = 1078 bytes.
        const quint32 used = infoSize >= 40 ? le32(b, 46) : 0;
        const qint64 colours = used != 0 ? qint64(used) : (qint64(1) << bpp);
        if (colours > 256 || kFileHeader + infoSize + colours * (infoSize == 12 ? 3 : 4) > b.size())
            return {};
    }
    if (plain) {
        // Rows are padded to 4 bytes. Example: 721 pixels at 24 bits gives (17304 + 31) / 32 × 4 =
        // 2164 bytes. Run-length data has no fixed size, so it gets no such check.
        const qint64 rowBytes = ((width * bpp + 31) / 32) * 4;
        if (offBits + rowBytes * height > b.size())
            return {};
    }
    return QSize(int(width), int(height));
}

}  // namespace

QImage ReadIcon(const QByteArray& b)
{
    // Sizes of the icon directory, of one directory entry, and of the picture's info header.
    constexpr int kDirectory = 6, kEntry = 16, kInfo = 40;
    const auto byQt = [&b] { return ReadImage(b, "ico"); };
    // Reserved must be 0, type 1 (icon), and at least one picture listed; anything else goes to
    // Qt's reader.
    if (b.size() < kDirectory + kEntry || le16(b, 0) != 0 || le16(b, 2) != 1 || le16(b, 4) == 0)
        return byQt();
    // The first picture, as Qt's reader takes it too.
    const qint64 at = le32(b, kDirectory + 12);
    if (at > b.size() - kInfo || le32(b, int(at)) != quint32(kInfo))
        return byQt();
    const auto i = int(at);
    // The stored height covers the colour rows and the mask rows together, so it must be even.
    const qint32 width = qint32(le32(b, i + 4)), doubledHeight = qint32(le32(b, i + 8));
    const int planes = le16(b, i + 12), bpp = le16(b, i + 14);
    const quint32 compression = le32(b, i + 16), used = le32(b, i + 32);
    const bool palette = bpp == 1 || bpp == 4 || bpp == 8;
    if (width <= 0 || width > 256 || doubledHeight <= 0 || doubledHeight > 512 || doubledHeight % 2 != 0 ||
        planes != 1 || compression != 0 || !palette || used > (1u << bpp))
        return byQt();
    const int height = doubledHeight / 2;
    const qint64 paletteBytes = qint64(used != 0 ? used : 1u << bpp) * 4;
    // Example: width 32 at 4 bits gives a colour row of (128 + 31) / 32 × 4 = 16 bytes and a mask
    // row of (32 + 31) / 32 × 4 = 4 bytes.
    const qint64 colourRow = ((qint64(width) * bpp + 31) / 32) * 4;
    const qint64 maskRow = ((qint64(width) + 31) / 32) * 4;
    const qint64 colourBytes = paletteBytes + colourRow * height;
    const qint64 maskAt = at + kInfo + colourBytes;
    // The whole mask, and with it the palette and colour rows, must lie inside the data.
    if (maskAt + maskRow * height > b.size())
        return byQt();

    // The colour part: a palette, then rows of indices, bottom-up. Put into
    // an indexed image as Qt's BMP reader does (one bit a pixel as a mono
    // image, more as 8-bit indices), so that the conversion below gives the
    // same colours, out-of-palette indices included. Reading it here rather
    // than through Qt's reader spares the image plugins' scan at start-up.
    const auto* data = reinterpret_cast<const uchar*>(b.constData()) + i + kInfo;
    QList<QRgb> colours(int(paletteBytes / 4));
    for (int c = 0; c < colours.size(); ++c)
        colours[c] = qRgb(data[4 * c + 2], data[4 * c + 1], data[4 * c]);
    QImage indexed(width, height, bpp == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
    if (indexed.isNull())
        return byQt();
    indexed.setColorTable(colours);
    for (int y = 0; y < height; ++y) {
        // The last stored row is the top line of the picture.
        const uchar* row = data + paletteBytes + colourRow * (height - 1 - y);
        uchar* line = indexed.scanLine(y);
        if (bpp == 1)
            std::copy_n(row, (width + 7) / 8, line);  // most significant bit first in both
        else if (bpp == 8)
            std::copy_n(row, width, line);
        else
            for (int x = 0; x < width; ++x)
                line[x] = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
    }
    QImage image = indexed.convertToFormat(QImage::Format_ARGB32);
    // The mask's rows run bottom-up; a set bit leaves the screen showing through.
    for (int y = 0; y < height; ++y) {
        const auto* mask = reinterpret_cast<const uchar*>(b.constData() + maskAt + maskRow * (height - 1 - y));
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            if (mask[x / 8] & (0x80 >> (x % 8)))
                line[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

// Autodetection is off, so only the named format's reader is tried on the bytes.
QImage ReadImage(const QByteArray& bytes, const char* format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Only the header is checked here; the bytes are kept until the picture is first drawn.
void TBitmap::LoadFromBytes(const QByteArray& bytes)
{
    const QSize size = WellFormedBitmapHeader(bytes);
    if (size.isEmpty())
        throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
    bytes_ = bytes;
    size_ = size;
    // Clearing the flag makes the next Decode read the bytes just loaded rather than keep the old
    // picture.
    decodeTried_ = false;
    image_ = QImage();
}

void TBitmap::Decode()
{
    if (decodeTried_)
        return;
    // The flag is set before reading, so a failed decode raises once; later draws return early and
    // draw the empty image.
    decodeTried_ = true;
    image_ = ReadImage(bytes_, "bmp");
    // Once decoded, only the image is kept, not the file bytes as well.
    bytes_ = QByteArray();
    if (image_.isNull())
        throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
}

void TBitmap::Draw(QPainter& painter, QPoint at)
{
    Decode();
    painter.drawImage(at, image_);
}

void TIcon::LoadFromBytes(const QByteArray& bytes)
{
    // Type 2 passes this check, but ReadIcon hands it to Qt's reader because its own path takes
    // only type 1.
    const bool header = bytes.size() >= 6 && bytes[0] == 0 && bytes[1] == 0 && (bytes[2] == 1 || bytes[2] == 2);
    QImage image = header ? ReadIcon(bytes) : QImage();
    if (image.isNull())
        throw EInvalidGraphic(QStringLiteral("Icon image is not valid"));
    image_ = std::move(image);
}

void TIcon::Draw(QPainter& painter, QPoint at) { painter.drawImage(at, image_); }

void TMetafile::LoadFromBytes(const QByteArray&)
{
    // Every metafile is refused; the message is translated under the "TPicture" context.
    throw EInvalidGraphic(QCoreApplication::translate("TPicture", "Metafiles cannot be shown on this system"));
}

// An unknown class name gives null, which the caller has to check before use.
std::unique_ptr<TGraphic> NewGraphic(const QString& className)
{
    if (className == QLatin1String("TIcon"))
        return std::make_unique<TIcon>();
    if (className == QLatin1String("TMetafile"))
        return std::make_unique<TMetafile>();
    if (className == QLatin1String("TBitmap"))
        return std::make_unique<TBitmap>();
    if (className == QLatin1String("TJPEGImage"))
        return std::make_unique<TJPEGImage>();
    return nullptr;
}

// Takes ownership and destroys any previous graphic, then reports the change when OnChange is set.
void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    graphic_ = std::move(graphic);
    if (OnChange)
        OnChange();
}
