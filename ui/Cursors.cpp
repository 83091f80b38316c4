/*
 * Builds the black-and-white hand cursor from a text picture of 32 rows of 32 characters, with its
 * hot spot 7 pixels across and 1 down.
 */
#include "ui/Cursors.h"

#include "base/Exceptions.h"

#include <QBitmap>
#include <QFile>
#include <QImage>
#include <QList>

namespace {
constexpr int kSize = 32;
constexpr int kHotX = 7;
constexpr int kHotY = 1;
}  // namespace

QCursor HandCursorFromText(const QByteArray& art)
{
    QList<QByteArray> rows;
    // Empty lines and lines starting with "# " are skipped. Kept lines are trimmed, so a line of
    // spaces becomes an empty row and then fails the width check.
    for (const QByteArray& line : art.split('\n'))
        if (!line.isEmpty() && !line.startsWith("# "))
            rows << line.trimmed();
    if (rows.size() != kSize)
        throw EInvalidGraphic(QStringLiteral("Cursor image is not valid"));

    // Black-and-white cursor: bitmap bit set = black, mask bit set = opaque.
    // A new mono image maps index 0 to black, so the table is set to what a
    // cursor bitmap means.
    const QList<QRgb> cursorColours = {qRgb(255, 255, 255), qRgb(0, 0, 0)};
    QImage bits(kSize, kSize, QImage::Format_Mono);
    QImage mask(kSize, kSize, QImage::Format_Mono);
    bits.setColorTable(cursorColours);
    mask.setColorTable(cursorColours);
    bits.fill(0);
    mask.fill(0);
    for (int y = 0; y < kSize; ++y) {
        if (rows[y].size() != kSize)
            throw EInvalidGraphic(QStringLiteral("Cursor image is not valid"));
        for (int x = 0; x < kSize; ++x) {
            // '#' is black, 'o' is opaque white (mask bit only) and '.' is transparent; any other
            // character rejects the picture.
            switch (rows[y][x]) {
            case '#':
                bits.setPixel(x, y, 1);
                mask.setPixel(x, y, 1);
                break;
            case 'o': mask.setPixel(x, y, 1); break;
            case '.': break;
            default: throw EInvalidGraphic(QStringLiteral("Cursor image is not valid"));
            }
        }
    }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), kHotX, kHotY);
}

QCursor LoadHandCursor()
{
    QFile file(QStringLiteral(":/builtin/hand-cursor.txt"));
    // Read from the program's Qt resources; a missing resource raises EResNotFound.
    if (!file.open(QIODevice::ReadOnly))
        throw EResNotFound(QStringLiteral("Resource hand-cursor.txt not found"));
    return HandCursorFromText(file.readAll());
}
