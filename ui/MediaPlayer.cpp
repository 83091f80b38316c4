/*
 * Wraps an optional clip playback in a control that is never shown. The shell supplies the
 * playback, and the first showing of the owning screen readies it; clip ends are counted and
 * signalled. Without a playback, Open, Play and Sound raise EMCIDeviceError, while Close does
 * nothing and IsOpen and Sounding report false.
 */
#include "ui/MediaPlayer.h"

#include "base/Exceptions.h"
#include "ui/ClipPlayback.h"
#include "ui/Shell.h"

#include <QEvent>
#include <QWidget>
#include <utility>
#include "ui/Form.h"

TMediaPlayer::TMediaPlayer(TForm& owner) : TMediaPlayer(owner, Shell::Current().CreateClipPlayback()) {}

TMediaPlayer::TMediaPlayer(TForm& owner, std::unique_ptr<ClipPlayback> playback)
    : TWinControl(owner, std::make_unique<QWidget>()), playback_(std::move(playback))
{
    Widget()->setFocusPolicy(Qt::NoFocus);
    SetBounds(0, 0, 253, 30);
    if (playback_) {
        playback_->ended = [this] {
            ++notifications_;
            emit Notify();
        };
        // The screen is watched only when a playback exists, so eventFilter can use playback_
        // without checking it.
        owner.installEventFilter(this);
    }
}

bool TMediaPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched == &Owner()) {
        // The filter is removed first, so Prepare runs on the first Show only.
        Owner().removeEventFilter(this);
        playback_->Prepare();
    }
    return TWinControl::eventFilter(watched, event);
}

TMediaPlayer::~TMediaPlayer() = default;

ClipPlayback& TMediaPlayer::Sound() const
{
    if (!playback_)
        throw EMCIDeviceError(tr("No audio device is available"));
    return *playback_;
}

void TMediaPlayer::Open() { Sound().Open(FileName, Speed); }

void TMediaPlayer::Play()
{
    if (!playback_)
        throw EMCIDeviceError(QStringLiteral("No MCI device open"));
    playback_->Play();
}

void TMediaPlayer::Close()
{
    if (playback_)
        playback_->Close();
}

bool TMediaPlayer::IsOpen() const { return playback_ && playback_->IsOpen(); }

bool TMediaPlayer::Sounding() const { return playback_ && playback_->Sounding(); }
