#pragma once
// The one audio device of the program, opened when a clip first needs it.
// Each player owns a mixer channel of its own, so clips of different screens
// sound together.

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class MixerLibrary;
class QSocketNotifier;
struct Mix_Chunk;

class AudioDevice : public QObject {
    Q_OBJECT
public:
    AudioDevice();
    ~AudioDevice() override;

    // Opens the device if it is not open yet; raises EMCIDeviceError when no
    // device can be had (tried again at the next call).
    void EnsureOpen();
    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    int BufferFrames() const { return bufferFrames_; }
    // The mixer's functions, once the device is open.
    const MixerLibrary& Mixer() const { return *mixer_; }
    // A looping silent chunk: a channel plays it while a player's effect
    // writes the clip's samples over it.
    Mix_Chunk* Carrier() const { return carrier_; }

    // A mixer channel for one player, with what to call on this thread when
    // the audio thread wakes it.
    int AllocateChannel(std::function<void()> onWoken);
    void ReleaseChannel(int channel);

    // Audio thread: has every channel's `onWoken` called on this thread.
    // Takes no lock and allocates nothing.
    void Wake();

private:
    void Woken();

    std::unique_ptr<MixerLibrary> mixer_;  // loaded with the first open
    bool open_ = false;
    int rate_ = 0;
    int channels_ = 0;
    int bufferFrames_ = 0;
    int nextChannel_ = 0;
    std::vector<unsigned char> silence_;
    Mix_Chunk* carrier_ = nullptr;  // freed before the device closes
    std::map<int, std::function<void()>> listeners_;
    int wakeFd_ = -1;  // an eventfd the audio thread writes to
    std::unique_ptr<QSocketNotifier> wakeNotifier_;
};
