#include "media/ClipIntegrity.h"

#include "media/ClipFile.h"
#include "media/ClipFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

uint32_t Be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// The frame count of a Xing or Info header in the frame at `at`, or -1.
int64_t XingFrames(ClipFile& file, int64_t at, const MpegHeader& header)
{
    // The header follows the side information, whose size depends on the
    // version and the channel count.
    const int side = header.version == 1 ? (header.mono ? 17 : 32) : (header.mono ? 9 : 17);
    unsigned char tag[12];
    if (file.ReadAt(at + 4 + side, tag, sizeof tag) != sizeof tag)
        return -1;
    if (std::memcmp(tag, "Xing", 4) != 0 && std::memcmp(tag, "Info", 4) != 0)
        return -1;
    return (Be32(tag + 4) & 1) ? int64_t(Be32(tag + 8)) : -1;
}

ClipIntegrity Mpeg(ClipFile& file, const ClipFormat& format)
{
    ClipIntegrity integrity;
    int64_t at = format.begin;
    int64_t frames = 0;
    int64_t announced = -1;
    unsigned char bytes[4];
    MpegHeader header;
    while (at < format.end && file.ReadAt(at, bytes, 4) == 4 && ParseMpegHeader(bytes, header)) {
        if (at + header.length > format.end) {
            integrity.cutShort = true;
            break;
        }
        if (at == format.begin && header.layer == 3)
            announced = XingFrames(file, at, header);
        if (at != format.begin || announced < 0)
            ++frames;
        at += header.length;
    }
    // The frame a file ends in the middle of is not counted, nor is the
    // Xing frame itself.
    if (announced > 0 && frames < announced) {
        integrity.cutShort = true;
        integrity.share = double(frames) / double(announced);
    }
    return integrity;
}

ClipIntegrity Wave(ClipFile& file)
{
    ClipIntegrity integrity;
    const WaveData data = FindWaveData(file);
    // A streamed file may leave the size unset.
    if (data.declared > 0 && data.declared != 0xFFFFFFFF && data.present < data.declared) {
        integrity.cutShort = true;
        integrity.share = double(data.present) / double(data.declared);
    }
    return integrity;
}

}  // namespace

ClipIntegrity CheckClipIntegrity(ClipFile& file, const ClipFormat& format)
{
    switch (format.kind) {
    case ClipFormat::Mpeg: return Mpeg(file, format);
    case ClipFormat::Wave: return Wave(file);
    default: return {};
    }
}
