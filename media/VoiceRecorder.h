#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <vector>

class AudioDevice;

// What the default microphone hears for a given time, kept in memory only:
// mono 16-bit samples at the audio device's rate. The capture thread writes
// into room made beforehand, without a lock and without allocating.
class VoiceRecorder {
public:
    explicit VoiceRecorder(AudioDevice& audio);
    ~VoiceRecorder();
    VoiceRecorder(const VoiceRecorder&) = delete;
    VoiceRecorder& operator=(const VoiceRecorder&) = delete;

    // Opens the default microphone without listening yet. Raises
    // EMCIDeviceError, in the user's language, when there is none or it is
    // refused.
    void Open();
    // Listens for `seconds`, from now.
    void Listen(double seconds);
    // The time is up: every sample asked for has come.
    bool Full() const;
    bool IsOpen() const { return device_ != 0; }
    // Stops listening; what was heard so far.
    std::vector<int16_t> Finish();
    // Ends listening and drops what was heard.
    void Cancel();

private:
    static void Heard(void* self, unsigned char* bytes, int length);
    void Close();

    AudioDevice& audio_;
    unsigned device_ = 0;
    std::vector<int16_t> samples_;
    std::atomic<size_t> filled_{0};
    bool listening_ = false;
};
