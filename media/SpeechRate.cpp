#include "media/SpeechRate.h"

#include "media/DecoderLibraries.h"

#include <algorithm>
#include <cstring>

namespace {
// How much finer than the sound's own samples libsonic places its periods.
constexpr int kFiner = 2;
// Frames taken from libsonic at a time.
constexpr size_t kChunkFrames = 4096;
}  // namespace

SpeechRate::SpeechRate(int rate, int channels, double speed)
    : lib_(DecoderLibraries::Loaded()),
      channels_(channels),
      up_(rate, rate * kFiner, channels),
      down_(rate * kFiner, rate, channels),
      stream_(lib_.sonicCreateStream(rate * kFiner, channels))
{
    lib_.sonicSetSpeed(stream_, float(speed));
    // The pitch period searched at the full rate, not on a thinned copy,
    // which misplaces it by several samples.
    lib_.sonicSetQuality(stream_, 1);
}

SpeechRate::~SpeechRate() { lib_.sonicDestroyStream(stream_); }

void SpeechRate::Write(const unsigned char* bytes, size_t size)
{
    const size_t frames = size / (size_t(channels_) * 2);
    if (frames == 0)
        return;
    inner_.clear();
    up_.Process(reinterpret_cast<const int16_t*>(bytes), frames, inner_);
    if (!inner_.empty())
        lib_.sonicWriteShortToStream(stream_, inner_.data(), int(inner_.size() / size_t(channels_)));
    Collect();
}

void SpeechRate::Finish()
{
    if (finished_)
        return;
    finished_ = true;
    inner_.clear();
    up_.Process(nullptr, 0, inner_);
    if (!inner_.empty())
        lib_.sonicWriteShortToStream(stream_, inner_.data(), int(inner_.size() / size_t(channels_)));
    lib_.sonicFlushStream(stream_);
    Collect();
    down_.Process(nullptr, 0, ready_);
}

void SpeechRate::Collect()
{
    // What has been read is dropped before more is added.
    ready_.erase(ready_.begin(), ready_.begin() + long(readAt_));
    readAt_ = 0;
    inner_.resize(kChunkFrames * size_t(channels_));
    int frames;
    while ((frames = lib_.sonicReadShortFromStream(stream_, inner_.data(), int(kChunkFrames))) > 0)
        down_.Process(inner_.data(), size_t(frames), ready_);
}

size_t SpeechRate::Read(unsigned char* out, size_t bytes)
{
    const size_t frameBytes = size_t(channels_) * 2;
    const size_t n = std::min(bytes / frameBytes * frameBytes, Available());
    if (n == 0)
        return 0;
    std::memcpy(out, ready_.data() + readAt_, n);
    readAt_ += n / 2;
    return n;
}

size_t SpeechRate::Available() const { return (ready_.size() - readAt_) * 2; }
