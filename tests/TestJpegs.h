#pragma once
// JPEGs made for the tests: from an image, and one whose header reads but
// whose image data cannot be decoded.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

inline QByteArray JpegOf(const QImage& image, int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    return bytes;
}

inline QImage Filled(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The JPEG without its quantisation tables: the header reads, the image
// data cannot be decoded.
inline QByteArray WithoutQuantTables(const QByteArray& jpeg)
{
    QByteArray out = jpeg.left(2);
    int at = 2;
    while (at + 4 <= jpeg.size()) {
        const uchar marker = uchar(jpeg[at + 1]);
        const int length = (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
        if (marker == 0xDA) {  // start of scan: the rest is image data
            out += jpeg.mid(at);
            break;
        }
        if (marker != 0xDB)
            out += jpeg.mid(at, 2 + length);
        at += 2 + length;
    }
    return out;
}
