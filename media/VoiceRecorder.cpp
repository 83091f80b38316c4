/*
 * Records the default microphone into a fixed ring of samples that SDL's capture callback, Heard,
 * fills. Capture runs unbounded from Open, so the ring keeps wrapping. Listen takes the current
 * write count as the start and publishes an end, and Heard stores nothing past it. Full and Finish
 * read the count Heard publishes, and Finish copies the span out before closing.
 */
#include "media/VoiceRecorder.h"

#include "base/Exceptions.h"
#include "media/AudioDevice.h"
#include "media/MixerLibrary.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstddef>
#include <limits>

namespace {
// The cap Listen clamps to. With kRingMargin it sizes the ring, and since writing stops at end_, a
// listen never overwrites its own samples.
constexpr double kLongestListen = 60;  // seconds
// Room beyond the longest listen: what the microphone gave before
// listening started and one block over the end.
constexpr double kRingMargin = 2;
}  // namespace

struct VoiceRecorder::Ring {
    explicit Ring(size_t size) : samples(size, 0) {}
    std::vector<int16_t> samples;
    std::atomic<size_t> written{0};  // counted since Open, the ring's index modulo its size
    std::atomic<size_t> limit{std::numeric_limits<size_t>::max()};
    std::atomic<bool> stopped{false};
};

VoiceRecorder::VoiceRecorder(AudioDevice& audio) : audio_(audio) {}

VoiceRecorder::~VoiceRecorder() { Close(); }

void VoiceRecorder::Open()
{
    Cancel();
    audio_.EnsureOpen();
    // At 48000 Hz: (60 + 2) × 48000 = 2,976,000 samples, all allocated here so Heard needs no
    // allocation.
    ring_ = std::make_shared<Ring>(size_t((kLongestListen + kRingMargin) * audio_.Rate()));
    SDL_AudioSpec wanted{};
    wanted.freq = audio_.Rate();
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = Uint16(audio_.BufferFrames());
    wanted.callback = &VoiceRecorder::Heard;
    wanted.userdata = ring_.get();
    // The default capture device, in exactly this format (SDL converts).
    QString why;
    device_ = audio_.OpenCapture(wanted, why);
    if (device_ == 0) {
        ring_.reset();
        throw EMCIDeviceError(QCoreApplication::translate("VoiceRecorder",
                                                          "No microphone can be used (%1). Connect one, or allow "
                                                          "this program to use it, and try again.")
                                  .arg(why));
    }
}

void VoiceRecorder::Listen(double seconds)
{
    if (device_ == 0)
        return;
    listening_ = true;
    start_ = ring_->written.load(std::memory_order_acquire);
    // At 48000 Hz, with written at 96000 and seconds 5: start_ is 96000 and end_ 336000. Negative
    // seconds give an empty listen, and more than 60 is cut to 60.
    end_ = start_ + size_t(std::clamp(seconds, 0.0, kLongestListen) * audio_.Rate());
    ring_->limit.store(end_, std::memory_order_release);
}

void VoiceRecorder::Heard(void* ring, unsigned char* bytes, int length)
{
    auto* into = static_cast<Ring*>(ring);
    if (into->stopped.load(std::memory_order_acquire))
        return;
    const size_t at = into->written.load(std::memory_order_relaxed);
    const size_t limit = into->limit.load(std::memory_order_acquire);
    // Bytes halve to samples, and only the span up to limit is stored: with 1024 samples offered
    // and limit - at = 100, 100 are written. Once at reaches limit, n is 0.
    const size_t n = std::min(size_t(length) / 2, limit > at ? limit - at : 0);
    const auto* samples = reinterpret_cast<const int16_t*>(bytes);
    const size_t size = into->samples.size();
    for (size_t i = 0; i < n; ++i)
        into->samples[(at + i) % size] = samples[i];
    // Only Heard writes the count, so its relaxed load is enough; this release store publishes the
    // samples to Full and Finish.
    into->written.store(at + n, std::memory_order_release);
}

bool VoiceRecorder::Full() const
{
    return listening_ && ring_ && ring_->written.load(std::memory_order_acquire) >= end_;
}

bool VoiceRecorder::Lost() const { return device_ != 0 && audio_.CaptureLost(device_); }

void VoiceRecorder::Close()
{
    if (device_ != 0) {
        // Callbacks that begin after this store return without writing.
        ring_->stopped.store(true, std::memory_order_release);
        // The ring goes with the closing: the capture thread may still be
        // in the callback, or stuck in a read that a stalled source never answers.
        audio_.CloseCapture(device_, [ring = ring_] {});
    }
    device_ = 0;
    listening_ = false;
}

std::vector<int16_t> VoiceRecorder::Finish()
{
    std::vector<int16_t> heard;
    if (ring_ && listening_) {
        // Read before Close, which clears listening_.
        const size_t written = std::min(ring_->written.load(std::memory_order_acquire), end_);
        const size_t size = ring_->samples.size();
        heard.reserve(written > start_ ? written - start_ : 0);
        for (size_t i = start_; i < written; ++i)
            heard.push_back(ring_->samples[i % size]);
    }
    Close();
    ring_.reset();
    return heard;
}

void VoiceRecorder::Cancel()
{
    Close();
    ring_.reset();
}
