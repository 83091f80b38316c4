#pragma once
// The one audio device of the program, opened ahead of the first clip
// (Prepare) or when a clip first needs it. Each player owns a mixer channel
// of its own, so clips of different screens sound together. A device that
// goes away (the sound server restarted, the last output removed) is opened
// again when a clip next needs it.

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <vector>

class MixerLibrary;
class QSocketNotifier;
struct Mix_Chunk;
struct SDL_AudioSpec;

class AudioDevice : public QObject {
    Q_OBJECT
public:
    AudioDevice();
    ~AudioDevice() override;

    // Starts opening the device on a thread of its own, so that the first
    // clip finds it ready. Nothing waits for it; a failure is left for
    // EnsureOpen to meet again.
    void Prepare();
    // Opens the device if it is not open yet, or again when it was lost;
    // raises EMCIDeviceError when no device can be had (tried again at the
    // next call).
    void EnsureOpen();
    // Whether the mixer is there to be called: a device lost and not had
    // again leaves it closed.
    bool IsOpen() const { return open_; }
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

    // The default microphone, opened running with `wanted`'s format and callback; 0 when
    // it cannot be had (`why` says why).
    unsigned OpenCapture(const SDL_AudioSpec& wanted, QString& why);
    // The microphone stopped giving sound for good (unplugged, the server gone).
    bool CaptureLost(unsigned device);
    // Closes the microphone without waiting for it: a source that gives
    // nothing (suspended, stalled) holds SDL's capture thread until it does.
    // `closed` runs on the closing thread once the callback can no longer be
    // called; whatever the callback uses must live until then.
    void CloseCapture(unsigned device, std::function<void()> closed);

private:
    void Open();
    // After a failed open: whether SDL starts afresh at the next.
    void NotOpened();
    void LetSdlGo();
    void Close();
    // Whether the output device went away since it was opened.
    bool OutputLost();
    void Woken();

    std::shared_ptr<MixerLibrary> mixer_;  // loaded with the first open; shared with closing threads
    std::future<void> preparing_;          // the open Prepare started
    bool open_ = false;
    bool sdlStarted_ = false;  // SDL's audio subsystem, kept while a capture closes
    int rate_ = 0;
    int channels_ = 0;
    int bufferFrames_ = 0;
    int nextChannel_ = 0;
    std::vector<unsigned char> silence_;
    Mix_Chunk* carrier_ = nullptr;  // freed before the device closes
    std::map<int, std::function<void()>> listeners_;
    // Microphones being closed on threads of their own.
    std::shared_ptr<std::atomic<int>> closingCaptures_;
    int wakeFd_ = -1;  // an eventfd the audio thread writes to
    std::unique_ptr<QSocketNotifier> wakeNotifier_;
};
