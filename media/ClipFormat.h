#pragma once

#include <cstdint>

class ClipFile;

// What a clip file holds, judged by its content as the original media
// device judged it, whatever its name says.
struct ClipFormat {
    enum Kind {
        Unknown,  // neither: nothing of it is played
        Mpeg,     // MPEG audio frames (Layer I, II or III), bare or in a RIFF file
        Wave,     // a RIFF WAVE recording of any other coding
    };
    Kind kind = Unknown;
    // Where the recording lies in the file: for MPEG audio, from its first
    // real frame (after any ID3v2 tag and junk) to the end of the frames'
    // container; the whole file for a WAVE recording.
    int64_t begin = 0;
    int64_t end = 0;
};

// Reads as much of the file's start as it needs. MPEG audio counts only
// where a frame header is followed by another one that agrees with it
// (the same version, layer, rate and channel count) at the distance its
// length gives, twice, or by the file's end or a closing tag: PCM samples
// that happen to look like one header are not taken for frames.
ClipFormat IdentifyClip(ClipFile& file);

// One MPEG audio frame header, as its four bytes say.
struct MpegHeader {
    int version = 0;  // 1, 2, or 25 for MPEG 2.5
    int layer = 0;    // 1..3
    int rate = 0;     // samples a second
    bool mono = false;
    int length = 0;  // bytes of the whole frame
};
// False for anything that is not a usable header (free format included).
bool ParseMpegHeader(const unsigned char* bytes, MpegHeader& header);

// The data chunk of a RIFF WAVE file: the bytes its header declares and
// those the file holds from its start (fewer in a file cut short), -1 for
// both when there is none; and the coding its fmt chunk gives, 0 for what
// an absent or short one leaves out.
struct WaveData {
    int64_t declared = -1;
    int64_t present = -1;
    int64_t offset = -1;  // where the data chunk's bytes begin in the file
    int coding = 0;       // the format tag (an extensible one's sub-format)
    int channels = 0;
    int blockAlign = 0;       // bytes of a block of coded sound, all channels
    int samplesPerBlock = 0;  // frames a block codes, where the fmt chunk says
};
WaveData FindWaveData(ClipFile& file);
