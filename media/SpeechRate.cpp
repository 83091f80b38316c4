#include "media/SpeechRate.h"

#include "media/DecoderLibraries.h"

SpeechRate::SpeechRate(int rate, int channels, double speed)
    : lib_(DecoderLibraries::Loaded()), stream_(lib_.sonicCreateStream(rate, channels)), frameBytes_(channels * 2)
{
    lib_.sonicSetSpeed(stream_, float(speed));
    // The pitch period searched at the full rate, not on a thinned copy: a
    // period found a sample off puts a seam into every period repeated,
    // heard as noise between the harmonics of a voice or an instrument.
    // Several times the work of the quick search, still a small share of
    // the decoding thread's time.
    lib_.sonicSetQuality(stream_, 1);
}

SpeechRate::~SpeechRate() { lib_.sonicDestroyStream(stream_); }

void SpeechRate::Write(const unsigned char* bytes, size_t size)
{
    const int frames = int(size / size_t(frameBytes_));
    if (frames > 0)
        lib_.sonicWriteShortToStream(stream_, reinterpret_cast<short*>(const_cast<unsigned char*>(bytes)), frames);
}

void SpeechRate::Finish()
{
    if (finished_)
        return;
    finished_ = true;
    lib_.sonicFlushStream(stream_);
}

size_t SpeechRate::Read(unsigned char* out, size_t bytes)
{
    const int frames = int(bytes / size_t(frameBytes_));
    if (frames <= 0)
        return 0;
    return size_t(lib_.sonicReadShortFromStream(stream_, reinterpret_cast<short*>(out), frames)) * size_t(frameBytes_);
}

size_t SpeechRate::Available() const { return size_t(lib_.sonicSamplesAvailable(stream_)) * size_t(frameBytes_); }
