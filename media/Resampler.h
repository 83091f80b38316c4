#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class DecoderLibraries;
struct soxr;

// Converts a stream of interleaved 16-bit samples from one rate to another
// with libsoxr at its high quality (a band-limited, phase-linear filter),
// the channel count unchanged.
class Resampler {
public:
    // Raises EMCIDeviceError when the conversion cannot be set up.
    Resampler(int fromRate, int toRate, int channels);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // Takes `frames` frames of `in` whole, or none to drain what the filter
    // still holds at the end, and appends what comes out to `out`.
    void Process(const int16_t* in, size_t frames, std::vector<int16_t>& out);
    // Back to an empty filter, for a stream played from its start again.
    void Clear();

private:
    struct Deleter {
        void operator()(soxr* s) const;
    };
    const DecoderLibraries& lib_;
    std::unique_ptr<soxr, Deleter> soxr_;
    double ratio_;
    int channels_;
};
