/*
 * Reads a stored state blob into FlashSettings. The blob needs a 16-byte header, marked by its
 * first four bytes, followed by exactly 24 tagged values. The seventh value gives the quality and
 * the twelfth gives the scale. Any malformed input returns the default, with valid false.
 */
#include "ui/FlashControlData.h"

#include <QStringList>
#include <QtEndian>

FlashSettings ParseControlData(const QByteArray& data)
{
    FlashSettings settings;
    // Input that is too short or has the wrong marker returns with valid still false.
    if (data.size() < 16 || qFromLittleEndian<quint32>(data.constData()) != 0x55665567u)
        return settings;
    // 24 values: a 16-bit type tag each; texts (8) have a byte count and
    // UTF-16 text, object references (13) 16 bytes.
    QStringList values;
    int at = 16;
    while (at + 2 <= data.size() && values.size() < 24) {
        const quint16 tag = qFromLittleEndian<quint16>(data.constData() + at);
        at += 2;
        if (tag == 8) {
            if (at + 4 > data.size())
                return settings;
            const quint32 n = qFromLittleEndian<quint32>(data.constData() + at);
            at += 4;
            // The byte count must fit in what remains and be even, because UTF-16 uses two bytes
            // per unit: n=10 gives 5 characters.
            if (n > quint32(data.size() - at) || n % 2)
                return settings;
            QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData() + at), n / 2);
            if (text.endsWith(QChar(0)))
                text.chop(1);
            values << text;
            at += int(n);
        } else if (tag == 13) {
            // This step can pass the end of the data; the loop then stops and the exact-end check
            // below rejects the blob.
            at += 16;
            values << QString();
        } else {
            return settings;
        }
    }
    // Trailing bytes, or fewer than 24 values, reject the whole blob.
    if (values.size() != 24 || at != data.size())
        return settings;
    settings.quality = values[6].toLower();  // "High"
    settings.scale = values[11] == QLatin1String("ShowAll") ? QStringLiteral("showAll") : values[11];
    settings.valid = true;
    return settings;
}
