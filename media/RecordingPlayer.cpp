/*
 * Plays a mono recording on a mixer channel of its own. Play copies each sample into every device
 * channel, wraps the copy in a mixer chunk and starts it once. A 20 ms timer then polls until the
 * channel falls silent or the device closes, and Check emits Ended. Stop only halts and frees the
 * chunk.
 */
#include "media/RecordingPlayer.h"

#include "media/AudioDevice.h"
#include "media/MixerLibrary.h"

#include <cstddef>

namespace {
constexpr int kWatchMs = 20;
}  // namespace

RecordingPlayer::RecordingPlayer(AudioDevice& audio) : audio_(audio)
{
    watch_.setInterval(kWatchMs);
    connect(&watch_, &QTimer::timeout, this, &RecordingPlayer::Check);
}

RecordingPlayer::~RecordingPlayer()
{
    Stop();
    if (channel_ >= 0)
        audio_.ReleaseChannel(channel_);
}

void RecordingPlayer::Play(const std::vector<int16_t>& mono)
{
    Stop();
    audio_.EnsureOpen();
    if (channel_ < 0)
        channel_ = audio_.AllocateChannel({});
    const int channels = audio_.Channels();
    // With two device channels, the samples a, b become a a b b.
    frames_.resize(mono.size() * size_t(channels));
    for (size_t i = 0; i < mono.size(); ++i)
        for (int c = 0; c < channels; ++c)
            frames_[i * size_t(channels) + size_t(c)] = mono[i];
    const MixerLibrary& mix = audio_.Mixer();
    // The length is in bytes, two per sample. The chunk points into frames_, so frames_ must not
    // change until Stop frees it.
    chunk_ = mix.QuickLoadRaw(reinterpret_cast<Uint8*>(frames_.data()), Uint32(frames_.size() * 2));
    // Loops 0 plays the chunk once; on failure Ended is emitted at once, so a listener still hears
    // an end.
    if (!chunk_ || mix.PlayChannelTimed(channel_, chunk_, 0, -1) < 0) {
        Stop();
        emit Ended();
        return;
    }
    watch_.start();
}

void RecordingPlayer::Stop()
{
    watch_.stop();
    if (!chunk_)
        return;
    const MixerLibrary& mix = audio_.Mixer();
    if (audio_.IsOpen())
        mix.HaltChannel(channel_);  // the mixer no longer reads the chunk
    mix.FreeChunk(chunk_);
    chunk_ = nullptr;
}

void RecordingPlayer::Check()
{
    if (!chunk_ || (audio_.IsOpen() && audio_.Mixer().Playing(channel_)))
        return;
    Stop();
    emit Ended();
}
