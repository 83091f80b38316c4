#pragma once

#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class AudioDevice;

// What the default microphone hears, kept in memory only: mono 16-bit
// samples at the audio device's rate. The microphone runs from Open on, into
// a ring, so that listening starts the moment it is asked to, whatever time
// the sound server takes to start a recording. The capture thread writes
// without a lock and without allocating.
class VoiceRecorder {
public:
    explicit VoiceRecorder(AudioDevice& audio);
    ~VoiceRecorder();
    VoiceRecorder(const VoiceRecorder&) = delete;
    VoiceRecorder& operator=(const VoiceRecorder&) = delete;

    // Opens the default microphone and has it run, not listening yet.
    // Raises EMCIDeviceError, in the user's language, when there is none or
    // it is refused.
    void Open();
    // Listens for `seconds` (at most a minute), from what the microphone
    // gives next.
    void Listen(double seconds);
    // The time is up: every sample asked for has come.
    bool Full() const;
    // The microphone went away (unplugged, its server gone).
    bool Lost() const;
    bool IsOpen() const { return device_ != 0; }
    // Stops listening; what was heard so far.
    std::vector<int16_t> Finish();
    // Ends listening and drops what was heard.
    void Cancel();

    // What the capture thread fills: shared with the thread that closes the
    // microphone, as the capture thread may write until that is done.
    struct Ring;

private:
    static void Heard(void* ring, unsigned char* bytes, int length);
    void Close();

    AudioDevice& audio_;
    unsigned device_ = 0;
    std::shared_ptr<Ring> ring_;
    size_t start_ = 0;  // where listening began, counted from Open
    size_t end_ = 0;
    bool listening_ = false;
};
