#include "media/AudioDevice.h"

#include "media/MixerLibrary.h"
#include "base/Exceptions.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms a period
}  // namespace

AudioDevice::AudioDevice() : wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (wakeFd_ >= 0) {
        wakeNotifier_ = std::make_unique<QSocketNotifier>(wakeFd_, QSocketNotifier::Read);
        QObject::connect(wakeNotifier_.get(), &QSocketNotifier::activated, this, &AudioDevice::Woken);
    }
}

AudioDevice::~AudioDevice()
{
    wakeNotifier_.reset();
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
    if (open_) {
        mixer_->HaltChannel(-1);
        mixer_->FreeChunk(carrier_);
        mixer_->CloseAudio();
        mixer_->QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::EnsureOpen()
{
    if (open_)
        return;
    if (!mixer_)
        mixer_ = std::make_unique<MixerLibrary>();
    const MixerLibrary& mix = *mixer_;
    // The program's own handlers end it on SIGINT and SIGTERM; SDL's would
    // take those signals over and only queue a quit event nobody reads.
    mix.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (mix.InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw EMCIDeviceError(tr("No audio device is available (%1)").arg(QString::fromUtf8(mix.GetError())));
    // Exactly this format: SDL converts for the hardware, and decoded clips
    // can be handed to the mixer as they are.
    if (mix.OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
        const QString why = QString::fromUtf8(mix.GetError());
        mix.QuitSubSystem(SDL_INIT_AUDIO);
        throw EMCIDeviceError(tr("No audio device is available (%1)").arg(why));
    }
    silence_.assign(size_t(kBufferFrames) * kChannels * 2 * 4, 0);
    carrier_ = mix.QuickLoadRaw(silence_.data(), Uint32(silence_.size()));
    if (!carrier_) {
        const QString why = QString::fromUtf8(mix.GetError());
        mix.CloseAudio();
        mix.QuitSubSystem(SDL_INIT_AUDIO);
        throw EMCIDeviceError(tr("No audio device is available (%1)").arg(why));
    }
    open_ = true;
    rate_ = kRate;
    channels_ = kChannels;
    bufferFrames_ = kBufferFrames;
    mix.AllocateChannels(qMax(nextChannel_, 2));
}

int AudioDevice::AllocateChannel(std::function<void()> onWoken)
{
    const int channel = nextChannel_++;
    listeners_[channel] = std::move(onWoken);
    if (open_ && mixer_->AllocateChannels(-1) < nextChannel_)
        mixer_->AllocateChannels(nextChannel_);
    return channel;
}

void AudioDevice::ReleaseChannel(int channel)
{
    if (open_)
        mixer_->HaltChannel(channel);
    listeners_.erase(channel);
}

void AudioDevice::Wake()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

void AudioDevice::Woken()
{
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(wakeFd_, &count, sizeof count);
    // Looked up one by one: a listener may release a channel while being told.
    std::vector<int> channels;
    for (const auto& entry : listeners_)
        channels.push_back(entry.first);
    for (const int channel : channels)
        if (const auto it = listeners_.find(channel); it != listeners_.end() && it->second)
            it->second();
}
