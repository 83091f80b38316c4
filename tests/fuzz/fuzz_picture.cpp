// Fuzz target: reading a picture file's bytes as a bitmap, an icon or a
// JPEG, and decoding it. Failures must be the program's exceptions, nothing else.

#include "base/Exceptions.h"
#include "base/JPEG.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool bitmap = size >= 2 && data[0] == 'B' && data[1] == 'M';
    const bool icon = size >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 1 && data[3] == 0;
    try {
        if (icon) {
            TIcon picture;
            picture.LoadFromBytes(bytes);
        } else if (bitmap) {
            TBitmap picture;
            picture.LoadFromBytes(bytes);
            picture.Decode();
        } else {
            TJPEGImage picture;
            picture.LoadFromBytes(bytes);
            try {
                picture.Decode();
            } catch (const EJPEG&) {
            }
        }
    } catch (const EInvalidGraphic&) {
    } catch (const EJPEG&) {
    }
    return 0;
}
