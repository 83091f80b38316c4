#pragma once
// Shared by the audio benchmarks: a test clip that sounds from its first
// sample, and a watch on what the mixer hands to the device.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>
#include <SDL_mixer.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <mpg123.h>
#include <vector>

// A 300 Hz tone: any silence before it is heard comes from the program.

// Encoded by lame from a file, not a pipe, so that lame writes the LAME tag
// that tells the decoder to cut the encoder's padding.
inline void WriteToneMp3(const QString& name, double seconds, int rate = 22050)
{
    QFile raw(name + QStringLiteral(".raw"));
    raw.open(QIODevice::WriteOnly);
    for (int i = 0; i < int(seconds * rate); ++i) {
        const qint16 v = qint16(10000 * std::cos(2 * M_PI * 300 * i / rate));
        raw.write(reinterpret_cast<const char*>(&v), 2);
    }
    raw.close();
    QProcess lame;
    lame.start(QStringLiteral("lame"),
               {"--silent", "-r", "-s", QString::number(rate / 1000.0), "--resample", QString::number(rate / 1000.0),
                "--bitwidth", "16", "--signed", "--little-endian", "-m", "m", "-b", rate < 16000 ? "32" : "64",
                raw.fileName(), name});
    lame.waitForFinished(60000);
    raw.remove();
}

// Times an action to the first non-silent sample the mixer hands to the
// device (the audio device must be open).
class FirstSoundWatch {
public:
    FirstSoundWatch()
    {
        clock_.start();
        Mix_SetPostMix(&FirstSoundWatch::Watch, this);
    }
    ~FirstSoundWatch() { Mix_SetPostMix(nullptr, nullptr); }
    FirstSoundWatch(const FirstSoundWatch&) = delete;
    FirstSoundWatch& operator=(const FirstSoundWatch&) = delete;

    // Milliseconds from the start of `action` to the first sound (5 s at most).
    double MsToSound(const std::function<void()>& action)
    {
        first_ = -1;
        const qint64 start = clock_.nsecsElapsed();
        action();
        while (first_.load() < 0 && clock_.nsecsElapsed() - start < 5'000'000'000)
            QThread::usleep(50);
        return (first_.load() - start) / 1e6;
    }

private:
    // On the audio thread, with each mixed buffer just before the device.
    static void Watch(void* self, Uint8* stream, int length)
    {
        auto* watch = static_cast<FirstSoundWatch*>(self);
        if (watch->first_.load() >= 0)
            return;
        const auto* samples = reinterpret_cast<const Sint16*>(stream);
        for (int i = 0; i < length / 2; ++i)
            if (std::abs(samples[i]) > 200) {
                watch->first_.store(watch->clock_.nsecsElapsed());
                return;
            }
    }

    QElapsedTimer clock_;
    std::atomic<qint64> first_{-1};
};

// The decode of a clip's first frame alone, at the clip's own rate and
// channels: the part of click to sound that no player can avoid (median of 21).
inline double FirstFrameDecodeMs(const QString& name, int rate, int channels)
{
    QFile file(name);
    file.open(QIODevice::ReadOnly);
    const QByteArray mp3 = file.read(64 * 1024);
    std::vector<double> times;
    for (int run = 0; run < 21; ++run) {
        std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> h(mpg123_new(nullptr, nullptr), mpg123_delete);
        mpg123_format_none(h.get());
        mpg123_format(h.get(), rate, channels == 1 ? MPG123_MONO : MPG123_STEREO, MPG123_ENC_SIGNED_16);
        mpg123_open_feed(h.get());
        QElapsedTimer t;
        t.start();
        mpg123_feed(h.get(), reinterpret_cast<const unsigned char*>(mp3.constData()), size_t(mp3.size()));
        off_t frame = 0;
        unsigned char* audio = nullptr;
        size_t bytes = 0;
        while (mpg123_decode_frame(h.get(), &frame, &audio, &bytes) == MPG123_NEW_FORMAT) {
        }
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// How long a clip is silent before its first loud sample, as the player
// decodes it for the device: an encoder's delay that no length tag tells the
// decoder to cut (lame writes no tag into frames as small as 32 kbit/s mono).
inline double LeadingSilenceMs(const QString& name, int rate, int channels)
{
    QFile file(name);
    file.open(QIODevice::ReadOnly);
    const QByteArray mp3 = file.read(256 * 1024);
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> h(mpg123_new(nullptr, nullptr), mpg123_delete);
    mpg123_format_none(h.get());
    mpg123_format(h.get(), rate, channels == 1 ? MPG123_MONO : MPG123_STEREO, MPG123_ENC_SIGNED_16);
    mpg123_open_feed(h.get());
    mpg123_feed(h.get(), reinterpret_cast<const unsigned char*>(mp3.constData()), size_t(mp3.size()));
    std::vector<qint16> samples(size_t(rate) * size_t(channels));
    size_t bytes = 0;
    for (;;) {
        size_t done = 0;
        const int result = mpg123_read(h.get(), reinterpret_cast<unsigned char*>(samples.data()) + bytes,
                                       samples.size() * 2 - bytes, &done);
        bytes += done;
        if ((result != MPG123_OK && result != MPG123_NEW_FORMAT) || bytes == samples.size() * 2)
            break;
    }
    for (size_t i = 0; i < bytes / 2; ++i)
        if (std::abs(samples[i]) > 200)
            return 1000.0 * double(i / size_t(channels)) / rate;
    return 0;
}
