#pragma once

#include "media/Resampler.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class DecoderLibraries;
struct sonicStreamStruct;

// Speech at another speed and the same pitch (libsonic, made for speech):
// interleaved 16-bit samples in, the same voice at `speed` times its rate
// out. Works on the decoding thread; it allocates as it goes.
//
// libsonic repeats whole pitch periods, each found to the nearest sample.
// A period a fraction of a sample off puts a seam into every repeat, heard
// as noise between the harmonics of a voice or an instrument; so libsonic
// works on the sound at twice its rate, where a period is found to half a
// sample, and what it gives is brought back to the rate it came at.
class SpeechRate {
public:
    SpeechRate(int rate, int channels, double speed);
    ~SpeechRate();
    SpeechRate(const SpeechRate&) = delete;
    SpeechRate& operator=(const SpeechRate&) = delete;

    // Whole frames of input.
    void Write(const unsigned char* bytes, size_t size);
    // No more input: what is held back comes out too.
    void Finish();
    // Up to `bytes` of output, whole frames; what it gave.
    size_t Read(unsigned char* out, size_t bytes);
    // Output ready to be read, in bytes.
    size_t Available() const;

private:
    // Hands libsonic's output on, back at the outer rate.
    void Collect();

    const DecoderLibraries& lib_;
    const int channels_;
    Resampler up_;
    Resampler down_;
    sonicStreamStruct* stream_;
    std::vector<int16_t> inner_;  // at the working rate, between the resamplers and libsonic
    std::vector<int16_t> ready_;  // output at the outer rate, from readAt_ on
    size_t readAt_ = 0;
    bool finished_ = false;
};
