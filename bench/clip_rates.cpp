// Clips at every rate from 8 to 48 kHz, as the program hands them to the
// 44.1 kHz device, against ffmpeg's own decoding and resampling of the same
// files: how far below a pure tone anything else lies (dB; lower is
// cleaner). Beside them two other ways to the device's rate, from the same
// decoded samples: SDL's audio stream, and libmpg123's own resampler asked
// for the device's format directly.

#include "../tests/AudioCapture.h"
#include "media/ClipDecoder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <SDL.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mpg123.h>

namespace {

constexpr int kDevice = 44100;

std::vector<qint16> Left(const std::vector<qint16>& interleaved, int channels)
{
    std::vector<qint16> left;
    for (size_t i = 0; i < interleaved.size(); i += size_t(channels))
        left.push_back(interleaved[i]);
    return left;
}

// libmpg123's decode, at the clip's own rate or forced to `rate`.
std::vector<qint16> Mpg123(const QString& file, long rate)
{
    std::vector<qint16> samples;
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    if (rate) {
        mpg123_format_none(h);
        mpg123_format(h, rate, MPG123_MONO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open(h, QFile::encodeName(file).constData()) == MPG123_OK) {
        short buffer[4096];
        size_t done = 0;
        int result = MPG123_OK;
        while (result == MPG123_OK || result == MPG123_NEW_FORMAT) {
            result = mpg123_read(h, reinterpret_cast<unsigned char*>(buffer), sizeof buffer, &done);
            samples.insert(samples.end(), buffer, buffer + done / 2);
        }
    }
    mpg123_delete(h);
    return samples;
}

std::vector<qint16> Program(const QString& file)
{
    ClipDecoder decoder(file, kDevice, 2);
    std::vector<qint16> samples(decoder.Start().size() / 2);
    std::memcpy(samples.data(), decoder.Start().data(), decoder.Start().size());
    std::vector<qint16> piece(8192);
    while (!decoder.Ended()) {
        const size_t n = decoder.Decode(reinterpret_cast<unsigned char*>(piece.data()), piece.size() * 2);
        samples.insert(samples.end(), piece.begin(), piece.begin() + long(n / 2));
    }
    return Left(samples, 2);
}

std::vector<qint16> SdlStream(const std::vector<qint16>& mono, int rate)
{
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, 1, rate, AUDIO_S16SYS, 1, kDevice);
    SDL_AudioStreamPut(stream, mono.data(), int(mono.size() * 2));
    SDL_AudioStreamFlush(stream);
    std::vector<qint16> out(size_t(SDL_AudioStreamAvailable(stream)) / 2);
    SDL_AudioStreamGet(stream, out.data(), int(out.size() * 2));
    SDL_FreeAudioStream(stream);
    return out;
}

std::vector<qint16> Ffmpeg(const QString& file, bool resample)
{
    QProcess ffmpeg;
    QStringList args = {"-v", "error", "-i", file, "-ac", "1"};
    if (resample)
        args << "-ar" << QString::number(kDevice);
    ffmpeg.start(QStringLiteral("ffmpeg"), args << "-f"
                                                << "s16le"
                                                << "-");
    ffmpeg.waitForFinished(60000);
    const QByteArray bytes = ffmpeg.readAllStandardOutput();
    std::vector<qint16> samples(size_t(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("tone at 0.3 of the clip's rate, mono, lame CBR; dB of the strongest other component\n");
    std::printf("%6s %6s | %8s %8s %6s | %8s | %10s %12s\n", "rate", "tone", "program", "ffmpeg", "ratio", "in file",
                "SDL stream", "mpg123 NtoM");
    for (const int rate : {8000, 11025, 16000, 22050, 32000, 44100, 48000}) {
        const int tone = int(0.3 * rate);
        const QString wav = dir.filePath("tone.wav"), mp3 = dir.filePath(QString("tone-%1.mp3").arg(rate));
        QProcess::execute("sox", {"-n", "-r", QString::number(rate), "-c", "1", "-b", "16", wav, "synth", "2", "sine",
                                  QString::number(tone), "vol", "0.5"});
        QProcess::execute("lame", {"--silent", "--resample", QString::number(rate / 1000.0), "-b",
                                   rate < 16000   ? "32"
                                   : rate < 32000 ? "64"
                                                  : "128",
                                   wav, mp3});
        const double program = AnalyseTone(Program(mp3), kDevice).spurDb;
        const double ffmpeg = AnalyseTone(Ffmpeg(mp3, true), kDevice).spurDb;
        const double inFile = AnalyseTone(Ffmpeg(mp3, false), rate).spurDb;
        const double sdl = AnalyseTone(SdlStream(Mpg123(mp3, 0), rate), kDevice).spurDb;
        const double ntom = AnalyseTone(Mpg123(mp3, kDevice), kDevice).spurDb;
        // The ratio of the program's spur to ffmpeg's, as powers: 1 or less is as clean.
        std::printf("%6d %6d | %8.1f %8.1f %6.2f | %8.1f | %10.1f %12.1f\n", rate, tone, program, ffmpeg,
                    std::pow(10, (program - ffmpeg) / 10), inFile, sdl, ntom);
    }
    return 0;
}
