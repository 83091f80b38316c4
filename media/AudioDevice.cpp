#include "media/AudioDevice.h"

#include "media/Logging.h"
#include "media/MixerLibrary.h"
#include "base/Exceptions.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {
// From SDL 2.28 on, SDL keeps one connection to a sound server for all its
// devices, where SDL 2.26 (Debian 12) made one a device. A connection that
// died with its server leaves the server's outputs listed, one that stays
// sees the last output go; started again with no output there, SDL crashes.
bool ServerConnectionDied(const MixerLibrary& mix)
{
    SDL_version version{};
    mix.GetVersion(&version);
    return SDL_VERSIONNUM(version.major, version.minor, version.patch) >= SDL_VERSIONNUM(2, 28, 0) &&
           mix.CountDevices(0) > 0;
}

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;                               // about 23 ms a period
constexpr Uint32 kSubsystems = SDL_INIT_AUDIO | SDL_INIT_EVENTS;  // events tell a device lost
// How long the end of the program waits for the device to close: a device
// whose server went away can take long to, and closing it is no one's need.
constexpr auto kCloseWaitAtEnd = std::chrono::milliseconds(300);

QString NoDevice(const QString& why)
{
    return QCoreApplication::translate("AudioDevice", "No audio device is available (%1)").arg(why);
}

// Runs `work` on a thread of its own and waits at most `limit` for it; past
// that the thread is let go of, to finish (or not) by itself.
void RunWithin(std::function<void()> work, std::chrono::milliseconds limit)
{
    struct Done {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
    };
    auto done = std::make_shared<Done>();
    std::thread([work = std::move(work), done] {
        work();
        const std::lock_guard<std::mutex> lock(done->mutex);
        done->done = true;
        done->changed.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(done->mutex);
    done->changed.wait_for(lock, limit, [&] { return done->done; });
}
}  // namespace

AudioDevice::AudioDevice()
    : closingCaptures_(std::make_shared<std::atomic<int>>(0)), wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (wakeFd_ >= 0) {
        wakeNotifier_ = std::make_unique<QSocketNotifier>(wakeFd_, QSocketNotifier::Read);
        QObject::connect(wakeNotifier_.get(), &QSocketNotifier::activated, this, &AudioDevice::Woken);
    }
}

AudioDevice::~AudioDevice()
{
    if (preparing_.valid())
        preparing_.wait();
    wakeNotifier_.reset();
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
    if (!open_ && !sdlStarted_)
        return;
    // Silenced here, so that nothing of this object is used once it is gone;
    // the closing itself may be left unfinished at the program's end.
    std::shared_ptr<MixerLibrary> mixer = mixer_;
    if (open_) {
        mixer->HaltChannel(-1);
        mixer->FreeChunk(carrier_);
    }
    const bool quit = sdlStarted_ && *closingCaptures_ == 0;
    const bool open = open_;
    RunWithin(
        [mixer, open, quit] {
            if (open)
                mixer->CloseAudio();
            if (quit)
                mixer->QuitSubSystem(kSubsystems);
        },
        kCloseWaitAtEnd);
}

void AudioDevice::Prepare()
{
    if (open_ || preparing_.valid())
        return;
    preparing_ = std::async(std::launch::async, [this] { Open(); });
}

void AudioDevice::EnsureOpen()
{
    if (preparing_.valid()) {
        try {
            preparing_.get();
        } catch (const EMCIDeviceError&) {
            // Whatever was missing then may be there now: tried again below.
        }
    }
    if (open_ && OutputLost()) {
        qCInfo(lcMedia) << "the audio device went away: opening it again";
        Close();
        if (ServerConnectionDied(*mixer_))
            LetSdlGo();
    }
    if (!open_)
        Open();
}

void AudioDevice::Open()
{
    if (!mixer_)
        mixer_ = std::make_shared<MixerLibrary>();
    const MixerLibrary& mix = *mixer_;
    if (!sdlStarted_) {
        // The program's own handlers end it on SIGINT and SIGTERM; SDL's
        // would take those signals over and only queue a quit event nobody reads.
        mix.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (mix.InitSubSystem(kSubsystems) != 0)
            throw EMCIDeviceError(NoDevice(QString::fromUtf8(mix.GetError())));
        sdlStarted_ = true;
        mix.EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
    }
    // Exactly this format: SDL converts for the hardware, and decoded clips
    // can be handed to the mixer as they are.
    if (mix.OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
        const QString why = QString::fromUtf8(mix.GetError());
        NotOpened();
        throw EMCIDeviceError(NoDevice(why));
    }
    silence_.assign(size_t(kBufferFrames) * kChannels * 2 * 4, 0);
    carrier_ = mix.QuickLoadRaw(silence_.data(), Uint32(silence_.size()));
    if (!carrier_) {
        const QString why = QString::fromUtf8(mix.GetError());
        mix.CloseAudio();
        NotOpened();
        throw EMCIDeviceError(NoDevice(why));
    }
    // A loss reported before this open is not this device's.
    mix.FlushEvent(SDL_AUDIODEVICEREMOVED);
    open_ = true;
    rate_ = kRate;
    channels_ = kChannels;
    bufferFrames_ = kBufferFrames;
    mix.AllocateChannels(qMax(nextChannel_, 2));
}

void AudioDevice::NotOpened()
{
    // SDL stays as it is on a sound server, to find the server again once
    // it is back: SDL 2.26 meets it anew with each device, a later SDL over
    // its one connection (started again while the server has no output, SDL
    // crashes). A connection that died, or another driver (ALSA, taken while
    // the server was away, would keep the next try from the server), is
    // given up.
    const MixerLibrary& mix = *mixer_;
    const QString driver = QString::fromUtf8(mix.CurrentAudioDriver() ? mix.CurrentAudioDriver() : "");
    const bool server = driver == QLatin1String("pulseaudio") || driver == QLatin1String("pipewire");
    if (!server || ServerConnectionDied(mix))
        LetSdlGo();
}

// Not while a microphone closes: SDL would wait for it.
void AudioDevice::LetSdlGo()
{
    if (sdlStarted_ && *closingCaptures_ == 0) {
        mixer_->QuitSubSystem(kSubsystems);
        sdlStarted_ = false;
    }
}

void AudioDevice::Close()
{
    if (!open_)
        return;
    const MixerLibrary& mix = *mixer_;
    mix.HaltChannel(-1);
    mix.FreeChunk(carrier_);
    carrier_ = nullptr;
    mix.CloseAudio();
    open_ = false;
}

bool AudioDevice::OutputLost()
{
    const MixerLibrary& mix = *mixer_;
    SDL_Event events[8];
    bool lost = false;
    int got = 0;
    while ((got = mix.PeepEvents(events, 8, SDL_GETEVENT, SDL_AUDIODEVICEREMOVED, SDL_AUDIODEVICEREMOVED)) > 0)
        for (int i = 0; i < got; ++i)
            lost = lost || !events[i].adevice.iscapture;
    return lost;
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

unsigned AudioDevice::OpenCapture(const SDL_AudioSpec& wanted, QString& why)
{
    EnsureOpen();
    SDL_AudioSpec got{};
    const MixerLibrary& sdl = *mixer_;
    const unsigned device = sdl.OpenSdlDevice(nullptr, 1, &wanted, &got, 0);
    if (device == 0)
        why = QString::fromUtf8(sdl.GetError());
    else
        sdl.PauseSdlDevice(device, 0);
    return device;
}

bool AudioDevice::CaptureLost(unsigned device) { return mixer_->DeviceStatus(device) == SDL_AUDIO_STOPPED; }

void AudioDevice::CloseCapture(unsigned device, std::function<void()> closed)
{
    ++*closingCaptures_;
    std::thread([mixer = mixer_, device, closed = std::move(closed), closing = closingCaptures_] {
        mixer->CloseSdlDevice(device);
        if (closed)
            closed();
        --*closing;
    }).detach();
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
