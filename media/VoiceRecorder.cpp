#include "media/VoiceRecorder.h"

#include "base/Exceptions.h"
#include "media/AudioDevice.h"
#include "media/MixerLibrary.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

VoiceRecorder::VoiceRecorder(AudioDevice& audio) : audio_(audio) {}

VoiceRecorder::~VoiceRecorder() { Close(); }

void VoiceRecorder::Open()
{
    Cancel();
    audio_.EnsureOpen();
    SDL_AudioSpec wanted{};
    wanted.freq = audio_.Rate();
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = Uint16(audio_.BufferFrames());
    wanted.callback = &VoiceRecorder::Heard;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // The default capture device, in exactly this format (SDL converts),
    // paused until the pupil is to speak.
    const MixerLibrary& sdl = audio_.Mixer();
    device_ = sdl.OpenSdlDevice(nullptr, 1, &wanted, &got, 0);
    if (device_ == 0)
        throw EMCIDeviceError(QCoreApplication::translate("VoiceRecorder",
                                                          "No microphone can be used (%1). Connect one, or allow "
                                                          "this program to use it, and try again.")
                                  .arg(QString::fromUtf8(sdl.GetError())));
}

void VoiceRecorder::Listen(double seconds)
{
    if (device_ == 0)
        return;
    // Paused, the capture thread is not in the callback: the room can be made.
    Q_ASSERT_X(!listening_, "VoiceRecorder", "the room is made once, before listening starts");
    samples_.assign(size_t(seconds * audio_.Rate()), 0);
    filled_ = 0;
    listening_ = true;
    audio_.Mixer().PauseSdlDevice(device_, 0);
}

void VoiceRecorder::Heard(void* self, unsigned char* bytes, int length)
{
    auto* recorder = static_cast<VoiceRecorder*>(self);
    const size_t at = recorder->filled_.load(std::memory_order_relaxed);
    const size_t n = std::min(size_t(length) / 2, recorder->samples_.size() - at);
    if (n > 0)
        std::memcpy(recorder->samples_.data() + at, bytes, n * 2);
    recorder->filled_.store(at + n, std::memory_order_release);
}

bool VoiceRecorder::Full() const { return listening_ && filled_.load(std::memory_order_acquire) >= samples_.size(); }

void VoiceRecorder::Close()
{
    // Closing waits for the capture thread's callback to return.
    if (device_ != 0)
        audio_.Mixer().CloseSdlDevice(device_);
    device_ = 0;
    listening_ = false;
}

std::vector<int16_t> VoiceRecorder::Finish()
{
    Close();
    samples_.resize(filled_.load());
    return std::move(samples_);
}

void VoiceRecorder::Cancel()
{
    Close();
    samples_.clear();
    filled_ = 0;
}
