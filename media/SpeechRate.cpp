#include "media/SpeechRate.h"

#include "media/DecoderLibraries.h"

SpeechRate::SpeechRate(int rate, int channels, double speed)
    : lib_(DecoderLibraries::Loaded()), stream_(lib_.sonicCreateStream(rate, channels)), frameBytes_(channels * 2)
{
    lib_.sonicSetSpeed(stream_, float(speed));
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
