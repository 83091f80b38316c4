#pragma once

#include <cstddef>
#include <cstdint>

// A recording's samples as its coding gives them: signed 16-bit,
// interleaved, at the recording's own rate and channel count (one or two).
class ClipSource {
public:
    virtual ~ClipSource() = default;
    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    // Decodes up to `frames` frames into `out`; 0 once the recording has
    // ended, or where it is damaged (nothing after that is given).
    virtual size_t Read(int16_t* out, size_t frames) = 0;
    // Back to the first sample; false when the recording cannot go back.
    virtual bool Rewind() = 0;

protected:
    int rate_ = 0;
    int channels_ = 0;
};
