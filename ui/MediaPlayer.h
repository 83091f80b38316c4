#pragma once

#include "ui/Controls.h"

#include <QEvent>
#include <QObject>
#include <QString>
#include <memory>

class ClipPlayback;

// A screen's clip player. It is never shown: its stored rectangle and tab
// order are kept but have no visible effect.
class TMediaPlayer : public TWinControl {
    Q_OBJECT
public:
    // Sounding through what the shell gives it.
    explicit TMediaPlayer(TForm& owner);
    TMediaPlayer(TForm& owner, std::unique_ptr<ClipPlayback> playback);
    ~TMediaPlayer() override;

    QString FileName;  // the clip to open; assigning it does nothing else
    // How fast the voice of clips opened from now on goes, at the same
    // pitch: 1 as recorded, 0.5 half as fast.
    double Speed = 1;

    // Closes (and so silences) the clip that is open, then opens FileName;
    // raises EMCIDeviceError when it cannot be opened.
    void Open();
    // Starts the opened clip from its beginning and returns at once.
    void Play();
    void Close();
    bool IsOpen() const;
    bool Sounding() const;
    // What sounds the clips; null where the program has no audio.
    ClipPlayback* Playback() const { return playback_.get(); }
    // The same, raising EMCIDeviceError where there is none.
    ClipPlayback& Sound() const;
    // Clip ends reported so far (the completion notice; nothing else follows).
    int Notifications() const { return notifications_; }

signals:
    void Notify();

protected:
    // The first time its screen is shown, the sound is readied, so that the
    // first click sounds at once without the start of the program waiting.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<ClipPlayback> playback_;
    int notifications_ = 0;
};
