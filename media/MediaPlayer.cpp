#include "media/MediaPlayer.h"

#include "media/AudioDevice.h"
#include "media/MixerLibrary.h"
#include "ui/ControlFactory.h"
#include "base/Exceptions.h"

#include <QWidget>

TMediaPlayer::TMediaPlayer(TForm& owner, AudioDevice& audio)
    : TWinControl(owner, std::make_unique<QWidget>()), audio_(audio)
{
    Widget()->setFocusPolicy(Qt::NoFocus);
    SetBounds(0, 0, 253, 30);
}

TMediaPlayer::~TMediaPlayer()
{
    Close();
    if (channel_ >= 0)
        audio_.ReleaseChannel(channel_);
}

void TMediaPlayer::Halt()
{
    ++playing_;  // an end noticed for the clip halted here is stale
    if (channel_ < 0)
        return;
    const MixerLibrary& mix = audio_.Mixer();  // open: the channel came with it
    const bool sounding = mix.Playing(channel_);
    mix.HaltChannel(channel_);  // takes the mixer's lock: no effect runs after it
    mix.UnregisterAllEffects(channel_);
    // The completion notice, for a clip ended, superseded or aborted; it
    // arrives like a window message, after the request that caused it.
    if (sounding)
        QMetaObject::invokeMethod(
            this,
            [this] {
                ++notifications_;
                emit Notify();
            },
            Qt::QueuedConnection);
}

void TMediaPlayer::Close()
{
    Halt();
    stream_.reset();
}

void TMediaPlayer::Open()
{
    Close();
    audio_.EnsureOpen();
    if (channel_ < 0)
        channel_ = audio_.AllocateChannel([this] { EndReached(); });
    stream_ = ClipStream::Open(FileName, audio_.Rate(), audio_.Channels(), DecodePace, Speed);
}

void TMediaPlayer::Play()
{
    if (!stream_)
        throw EMCIDeviceError(QStringLiteral("No MCI device open"));
    Halt();
    stream_->Rewind();
    endPosted_ = false;
    // The effect first, while the channel is silent, so the first period
    // mixed already carries the clip. A refusal is not reported.
    const MixerLibrary& mix = audio_.Mixer();
    mix.RegisterEffect(channel_, &TMediaPlayer::MixClip, nullptr, this);
    mix.PlayChannelTimed(channel_, audio_.Carrier(), -1, -1);
}

void TMediaPlayer::MixClip(int, void* stream, int length, void* player)
{
    auto* self = static_cast<TMediaPlayer*>(player);
    if (self->stream_->Read(static_cast<unsigned char*>(stream), length) || self->endPosted_)
        return;
    // The clip has been given whole: the channel is halted on the
    // user-interface thread (no mixer call here), which brings the notice.
    self->endPosted_ = true;
    self->ended_ = self->playing_.load();
    self->audio_.Wake();
}

void TMediaPlayer::EndReached()
{
    // A stale end (of a clip halted or played again since) is ignored.
    if (ended_.exchange(-1) == playing_)
        Halt();
}

bool TMediaPlayer::Sounding() const { return stream_ && channel_ >= 0 && audio_.Mixer().Playing(channel_); }

void RegisterMediaPlayer(AudioDevice& audio)
{
    RegisterControlKind(QStringLiteral("TMediaPlayer"),
                        [&audio](TForm& owner) { return std::make_unique<TMediaPlayer>(owner, audio); });
}
