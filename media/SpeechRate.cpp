#include "media/SpeechRate.h"

#include <sonic.h>

SpeechRate::SpeechRate(int rate, int channels, double speed)
    : stream_(sonicCreateStream(rate, channels)), frameBytes_(channels * 2)
{
    sonicSetSpeed(stream_, float(speed));
}

SpeechRate::~SpeechRate() { sonicDestroyStream(stream_); }

void SpeechRate::Write(const unsigned char* bytes, size_t size)
{
    const int frames = int(size / size_t(frameBytes_));
    if (frames > 0)
        sonicWriteShortToStream(stream_, reinterpret_cast<short*>(const_cast<unsigned char*>(bytes)), frames);
}

void SpeechRate::Finish()
{
    if (finished_)
        return;
    finished_ = true;
    sonicFlushStream(stream_);
}

size_t SpeechRate::Read(unsigned char* out, size_t bytes)
{
    const int frames = int(bytes / size_t(frameBytes_));
    if (frames <= 0)
        return 0;
    return size_t(sonicReadShortFromStream(stream_, reinterpret_cast<short*>(out), frames)) * size_t(frameBytes_);
}

size_t SpeechRate::Available() const { return size_t(sonicSamplesAvailable(stream_)) * size_t(frameBytes_); }
