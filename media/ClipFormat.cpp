#include "media/ClipFormat.h"

#include "media/ClipFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// How far into the file (after its tags) the first frame may start: the
// same distance the decoder searches.
constexpr int64_t kSearch = 4096;
// Frames that must follow one another before the stream is taken for MPEG.
constexpr int kChain = 3;

uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

bool Same(const MpegHeader& a, const MpegHeader& b)
{
    return a.version == b.version && a.layer == b.layer && a.rate == b.rate && a.mono == b.mono;
}

// A tag that may close an MPEG stream: ID3v1, APE or Lyrics3.
bool ClosingTag(ClipFile& file, int64_t at)
{
    unsigned char tag[8] = {};
    const int64_t n = file.ReadAt(at, tag, sizeof tag);
    return (n >= 3 && std::memcmp(tag, "TAG", 3) == 0) || (n >= 8 && std::memcmp(tag, "APETAGEX", 8) == 0) ||
           (n >= 6 && std::memcmp(tag, "LYRICS", 6) == 0) || (n >= 3 && std::memcmp(tag, "ID3", 3) == 0);
}

// True when a chain of agreeing frames starts at `at` and lies within `end`.
bool FrameChainAt(ClipFile& file, int64_t at, int64_t end)
{
    MpegHeader first;
    unsigned char bytes[4];
    if (file.ReadAt(at, bytes, 4) != 4 || !ParseMpegHeader(bytes, first))
        return false;
    int64_t next = at + first.length;
    for (int frames = 1; frames < kChain; ++frames) {
        if (next == end || (next < end && ClosingTag(file, next)))
            return true;  // a clip as short as this many frames
        if (next > end)
            return frames > 1;  // a last frame cut short
        MpegHeader header;
        if (file.ReadAt(next, bytes, 4) != 4 || !ParseMpegHeader(bytes, header) || !Same(first, header))
            return false;
        next += header.length;
    }
    return true;
}

// The first frame chain within the search distance from `from`, or -1.
int64_t FindFrames(ClipFile& file, int64_t from, int64_t end)
{
    std::vector<unsigned char> window(size_t(kSearch) + 4);
    const int64_t n = file.ReadAt(from, window.data(), int64_t(window.size()));
    for (int64_t i = 0; i + 4 <= n && from + i < end; ++i)
        if (window[size_t(i)] == 0xFF && (window[size_t(i) + 1] & 0xE0) == 0xE0 && FrameChainAt(file, from + i, end))
            return from + i;
    return -1;
}

// Past any ID3v2 tags at `at`.
int64_t SkipId3v2(ClipFile& file, int64_t at)
{
    unsigned char tag[10];
    while (file.ReadAt(at, tag, 10) == 10 && std::memcmp(tag, "ID3", 3) == 0 && tag[3] != 0xFF && tag[4] != 0xFF &&
           ((tag[6] | tag[7] | tag[8] | tag[9]) & 0x80) == 0) {
        const int64_t size = int64_t(tag[6]) << 21 | tag[7] << 14 | tag[8] << 7 | tag[9];
        at += 10 + size + ((tag[5] & 0x10) ? 10 : 0);
    }
    return at;
}

ClipFormat Riff(ClipFile& file)
{
    ClipFormat format;
    unsigned char header[12];
    if (file.ReadAt(0, header, 12) != 12 || std::memcmp(header + 8, "WAVE", 4) != 0)
        return format;
    int tag = -1;
    int64_t at = 12;
    unsigned char chunk[8];
    while (file.ReadAt(at, chunk, 8) == 8) {
        const int64_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[26] = {};
            const int64_t n = file.ReadAt(at + 8, fmt, std::min<int64_t>(size, sizeof fmt));
            if (n >= 2)
                tag = Le16(fmt);
            // WAVE_FORMAT_EXTENSIBLE: the coding is the sub-format's first two bytes.
            if (tag == 0xFFFE && n >= 26)
                tag = Le16(fmt + 24);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (tag == 0x55) {
                // MPEG Layer III in a RIFF file: the frames are the data chunk.
                // A streamed file may leave the chunk's size unset.
                const int64_t end =
                    size == 0 || size == 0xFFFFFFFF ? file.FileSize() : std::min(at + 8 + size, file.FileSize());
                const int64_t first = FindFrames(file, at + 8, end);
                if (first >= 0)
                    format = {ClipFormat::Mpeg, first, end};
                return format;
            }
            break;
        }
        at += 8 + size + (size & 1);
    }
    return {ClipFormat::Wave, 0, file.FileSize()};
}

}  // namespace

bool ParseMpegHeader(const unsigned char* b, MpegHeader& h)
{
    if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0)
        return false;
    const int versionBits = (b[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layerBits = (b[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const int bitrateIndex = b[2] >> 4;
    const int rateIndex = (b[2] >> 2) & 3;
    const int padding = (b[2] >> 1) & 1;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3 ||
        (b[3] & 3) == 2)
        return false;
    static const int kBitrates[2][3][15] = {// MPEG 1: Layer I, II, III
                                            {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
                                             {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                                             {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
                                            // MPEG 2 and 2.5: Layer I, II, III
                                            {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
                                             {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                             {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int kRates[3] = {44100, 48000, 32000};
    h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    h.layer = 4 - layerBits;
    h.rate = kRates[rateIndex] / (h.version == 1 ? 1 : h.version == 2 ? 2 : 4);
    h.mono = (b[3] >> 6) == 3;
    const int kbps = kBitrates[h.version == 1 ? 0 : 1][h.layer - 1][bitrateIndex];
    if (h.layer == 1)
        h.length = (12 * kbps * 1000 / h.rate + padding) * 4;
    else if (h.layer == 3 && h.version != 1)
        h.length = 72 * kbps * 1000 / h.rate + padding;
    else
        h.length = 144 * kbps * 1000 / h.rate + padding;
    return h.length > 4;
}

ClipFormat IdentifyClip(ClipFile& file)
{
    unsigned char magic[4] = {};
    if (file.ReadAt(0, magic, 4) == 4 && std::memcmp(magic, "RIFF", 4) == 0)
        return Riff(file);
    const int64_t end = file.FileSize();
    const int64_t first = FindFrames(file, SkipId3v2(file, 0), end);
    if (first < 0)
        return {};
    return {ClipFormat::Mpeg, first, end};
}

WaveData FindWaveData(ClipFile& file)
{
    WaveData data;
    int64_t at = 12;
    unsigned char chunk[8];
    while (file.ReadAt(at, chunk, 8) == 8) {
        const int64_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[26] = {};
            const int64_t n = file.ReadAt(at + 8, fmt, std::min<int64_t>(size, sizeof fmt));
            data.coding = n >= 2 ? Le16(fmt) : 0;
            data.channels = n >= 4 ? Le16(fmt + 2) : 0;
            data.blockAlign = n >= 14 ? Le16(fmt + 12) : 0;
            // The extension of an ADPCM coding: its size, then frames a block.
            data.samplesPerBlock = n >= 20 && Le16(fmt + 16) >= 2 ? Le16(fmt + 18) : 0;
            if (data.coding == 0xFFFE && n >= 26)
                data.coding = Le16(fmt + 24);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data.declared = size;
            data.present = std::clamp<int64_t>(file.FileSize() - (at + 8), 0, size);
            data.offset = at + 8;
            break;
        }
        at += 8 + size + (size & 1);
    }
    return data;
}
