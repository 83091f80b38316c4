#include "media/ClipStream.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace {
// Decoded per step of the worker: about 90 ms of sound, well under a
// millisecond of work, so a stop request is seen at once.
constexpr size_t kStep = 16 * 1024;
constexpr auto kFullWait = std::chrono::milliseconds(10);
}  // namespace

ClipStream::ClipStream(const QString& fileName, int rate, int channels, DecodePace pace, double speed)
    : decoder_(fileName, rate, channels),
      rate_(rate),
      channels_(channels),
      speed_(speed),
      ring_(size_t(kAheadSeconds) * size_t(rate) * size_t(channels) * 2),
      pace_(pace),
      bytesPerSecond_(rate * channels * 2)
{
    const auto& start = decoder_.Start();
    if (speed_ == 1) {
        ring_.Write(start.data(), start.size());
    } else {
        StartSpeechRate();
        std::vector<unsigned char> first(std::min(ring_.Free(), slower_->Available()));
        ring_.Write(first.data(), slower_->Read(first.data(), first.size()));
    }
    StartWorker();
}

void ClipStream::StartSpeechRate()
{
    slower_ = std::make_unique<SpeechRate>(rate_, channels_, speed_);
    piece_.resize(kStep);
    const auto& start = decoder_.Start();
    slower_->Write(start.data(), start.size());
    if (decoder_.Ended())
        slower_->Finish();
}

size_t ClipStream::Next(unsigned char* out, size_t bytes)
{
    if (!slower_)
        return decoder_.Decode(out, bytes);
    while (slower_->Available() < bytes && !decoder_.Ended()) {
        slower_->Write(piece_.data(), decoder_.Decode(piece_.data(), piece_.size()));
        if (decoder_.Ended())
            slower_->Finish();
    }
    return slower_->Read(out, bytes);
}

bool ClipStream::SourceEnded() const { return decoder_.Ended() && (!slower_ || slower_->Available() == 0); }

ClipStream::~ClipStream() { StopWorker(); }

void ClipStream::StartWorker()
{
    decoded_ = SourceEnded();
    stop_ = false;
    if (!decoded_)
        worker_ = std::thread(&ClipStream::Produce, this);
}

void ClipStream::StopWorker()
{
    {
        const std::lock_guard<std::mutex> lock(sleeping_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void ClipStream::Produce()
{
    std::vector<unsigned char> step(kStep);
    const auto stepTime = std::chrono::duration<double>(double(kStep) / bytesPerSecond_);
    for (;;) {
        std::unique_lock<std::mutex> sleep(sleeping_);
        if (stop_)
            return;
        if (ring_.Free() < kStep) {
            wake_.wait_for(sleep, kFullWait);
            continue;
        }
        sleep.unlock();

        const auto begun = std::chrono::steady_clock::now();
        const size_t n = Next(step.data(), kStep);
        {
            const std::lock_guard<std::mutex> lock(writing_);
            ring_.Write(step.data(), n);
        }
        if (SourceEnded()) {
            decoded_ = true;
            return;
        }
        if (pace_.speed > 0) {
            sleep.lock();
            wake_.wait_until(sleep, begun + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                stepTime / pace_.speed));
        }
    }
}

bool ClipStream::Read(unsigned char* out, int length)
{
    const auto wanted = size_t(length);
    const bool decoded = decoded_.load();
    if (refilling_) {
        if (!decoded && ring_.Free() >= kStep) {
            std::memset(out, 0, wanted);
            return true;
        }
        refilling_ = false;
    }
    const size_t n = ring_.Read(out, wanted);
    std::memset(out + n, 0, wanted - n);
    started_ = started_ || n > 0;
    if (n < wanted) {
        if (decoded && ring_.Available() == 0)
            return false;
        refilling_ = true;
    }
    return true;
}

void ClipStream::Rewind()
{
    refilling_ = false;
    if (!started_)
        return;  // nothing has been played yet
    started_ = false;
    {
        const std::lock_guard<std::mutex> lock(writing_);
        if (ring_.RewindToStart())
            return;
    }
    // The start has been overwritten: decode the clip again from its beginning.
    StopWorker();
    decoder_.Rewind();
    ring_.Reset();
    if (slower_)
        slower_ = std::make_unique<SpeechRate>(rate_, channels_, speed_);
    std::vector<unsigned char> start(kStep);
    ring_.Write(start.data(), Next(start.data(), kStep));
    StartWorker();
}
