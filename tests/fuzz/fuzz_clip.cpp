// Fuzz target: opening a clip from its bytes and decoding a few pieces, as
// the player does with every clip beside the program (MP3 or WAV, whatever its
// name). Anything it cannot play must end in EMCIDeviceError, never in a crash
// or a hang.

#include "base/Exceptions.h"
#include "media/ClipDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The decoder reads a file: an anonymous one in memory holds the bytes.
    const int fd = memfd_create("clip", MFD_CLOEXEC);
    if (fd < 0 || ::write(fd, data, size) != ssize_t(size) || ::lseek(fd, 0, SEEK_SET) != 0)
        __builtin_trap();
    try {
        ClipDecoder decoder(fd, QStringLiteral("fuzz.mp3"), 44100, 2);
        unsigned char piece[16 * 1024];
        for (int i = 0; i < 8 && !decoder.Ended(); ++i)
            (void)decoder.Decode(piece, sizeof piece);
        decoder.Rewind();
        (void)decoder.Decode(piece, sizeof piece);
    } catch (const EMCIDeviceError&) {
    }
    return 0;
}
