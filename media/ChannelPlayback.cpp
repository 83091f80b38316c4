#include "media/ChannelPlayback.h"

#include "base/Exceptions.h"
#include "media/AudioDevice.h"
#include "media/MixerLibrary.h"

ChannelPlayback::ChannelPlayback(AudioDevice& audio, DecodePace pace) : audio_(audio), pace_(pace) {}

ChannelPlayback::~ChannelPlayback()
{
    Close();
    if (channel_ >= 0)
        audio_.ReleaseChannel(channel_);
}

void ChannelPlayback::Halt()
{
    ++playing_;  // an end noticed for the clip halted here is stale
    if (channel_ < 0 || !audio_.IsOpen())
        return;
    const MixerLibrary& mix = audio_.Mixer();
    const bool sounding = mix.Playing(channel_);
    mix.HaltChannel(channel_);  // takes the mixer's lock: no effect runs after it
    mix.UnregisterAllEffects(channel_);
    // The completion notice, for a clip ended, superseded or aborted; it
    // arrives like a window message, after the request that caused it.
    if (sounding)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (ended)
                    ended();
            },
            Qt::QueuedConnection);
}

void ChannelPlayback::Close()
{
    Halt();
    stream_.reset();
}

void ChannelPlayback::Prepare() { audio_.Prepare(); }

void ChannelPlayback::Open(const QString& fileName, double speed)
{
    Close();
    audio_.EnsureOpen();
    if (channel_ < 0)
        channel_ = audio_.AllocateChannel([this] { EndReached(); });
    stream_ = ClipStream::Open(fileName, audio_.Rate(), audio_.Channels(), pace_, speed);
}

void ChannelPlayback::Play()
{
    if (!stream_)
        throw EMCIDeviceError(QStringLiteral("No MCI device open"));
    audio_.EnsureOpen();  // lost since the clip was opened, perhaps
    Halt();
    stream_->Rewind();
    endPosted_ = false;
    // The effect first, while the channel is silent, so the first period
    // mixed already carries the clip. A refusal is not reported.
    const MixerLibrary& mix = audio_.Mixer();
    mix.RegisterEffect(channel_, &ChannelPlayback::MixClip, nullptr, this);
    mix.PlayChannelTimed(channel_, audio_.Carrier(), -1, -1);
}

void ChannelPlayback::MixClip(int, void* stream, int length, void* playback)
{
    auto* self = static_cast<ChannelPlayback*>(playback);
    if (self->stream_->Read(static_cast<unsigned char*>(stream), length) || self->endPosted_)
        return;
    // The clip has been given whole: the channel is halted on the
    // user-interface thread (no mixer call here), which brings the notice.
    self->endPosted_ = true;
    self->ended_ = self->playing_.load();
    self->audio_.Wake();
}

void ChannelPlayback::EndReached()
{
    // A stale end (of a clip halted or played again since) is ignored.
    if (ended_.exchange(-1) == playing_)
        Halt();
}

bool ChannelPlayback::Sounding() const
{
    return stream_ && channel_ >= 0 && audio_.IsOpen() && audio_.Mixer().Playing(channel_);
}
