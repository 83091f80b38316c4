#pragma once

#include "media/ClipStream.h"
#include "ui/Controls.h"

#include <atomic>
#include <memory>

class AudioDevice;

// A screen's clip player. It is never shown: its stored rectangle and tab
// order are kept but have no visible effect. Each player has a mixer channel
// of its own on the program's one audio device.
class TMediaPlayer : public TWinControl {
    Q_OBJECT
public:
    TMediaPlayer(TForm& owner, AudioDevice& audio);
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
    bool IsOpen() const { return stream_ != nullptr; }
    // How fast clips opened from now on are decoded (a seam for tests).
    ::DecodePace DecodePace;
    bool Sounding() const;
    AudioDevice& Audio() const { return audio_; }
    // Clip ends reported so far (the completion notice; nothing else follows).
    int Notifications() const { return notifications_; }

signals:
    void Notify();

private:
    // The channel's effect, on the audio thread: the clip over the carrier.
    static void MixClip(int channel, void* stream, int length, void* player);
    // On this thread, when the audio thread has said a clip was given whole.
    void EndReached();
    // Stops the channel; a clip that was sounding has ended (the notice).
    void Halt();

    AudioDevice& audio_;
    int channel_ = -1;
    std::unique_ptr<ClipStream> stream_;  // read by the mixer only while the channel plays
    std::atomic<int> playing_{0};         // which Play the mixer is sounding
    std::atomic<int> ended_{-1};          // the Play whose clip was given whole
    bool endPosted_ = false;              // audio thread only
    int notifications_ = 0;
};

// Makes the player a control kind that layouts can name ("TMediaPlayer"),
// its players sharing `audio`.
void RegisterMediaPlayer(AudioDevice& audio);
