#pragma once

#include "media/ClipStream.h"
#include "ui/ClipPlayback.h"

#include <QObject>
#include <atomic>
#include <memory>

class AudioDevice;

// A clip player's sound: a mixer channel of its own on the program's one
// audio device, the clip mixed over the device's carrier.
class ChannelPlayback : public QObject, public ClipPlayback {
    Q_OBJECT
public:
    // `pace` is how fast clips are decoded (a seam for tests).
    explicit ChannelPlayback(AudioDevice& audio, DecodePace pace = {});
    ~ChannelPlayback() override;

    void Open(const QString& fileName, double speed) override;
    void Play() override;
    void Close() override;
    void Prepare() override;
    bool IsOpen() const override { return stream_ != nullptr; }
    bool Sounding() const override;
    AudioDevice& Audio() const { return audio_; }

private:
    // The channel's effect, on the audio thread: the clip over the carrier.
    static void MixClip(int channel, void* stream, int length, void* playback);
    // On this thread, when the audio thread has said a clip was given whole.
    void EndReached();
    // Stops the channel; a clip that was sounding has ended (the notice).
    void Halt();

    AudioDevice& audio_;
    const DecodePace pace_;
    int channel_ = -1;
    std::unique_ptr<ClipStream> stream_;  // read by the mixer only while the channel plays
    std::atomic<int> playing_{0};         // which Play the mixer is sounding
    std::atomic<int> ended_{-1};          // the Play whose clip was given whole
    bool endPosted_ = false;              // audio thread only
};
