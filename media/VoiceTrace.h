#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// A voice as the comparison pictures show it: how loud it is and, where a
// voice is found, its pitch, every hop of ten milliseconds.
struct VoiceTrace {
    static constexpr double kHopSeconds = 0.01;
    std::vector<float> level;  // root mean square, 0 to 1
    std::vector<float> pitch;  // hertz; 0 where no voice is found
    bool pitchKnown = false;   // the pitch tracker was there to look
};

// Mono 16-bit samples at `rate`. The pitch comes from aubio, loaded when
// first needed (it is a large library, under the GPL); without it the
// trace has the level alone.
VoiceTrace TraceVoice(const std::vector<int16_t>& mono, int rate);

// A clip file's voice, decoded whole to mono at `rate`. Raises
// EMCIDeviceError as a clip that cannot be played does.
VoiceTrace TraceClip(const QString& fileName, int rate);
