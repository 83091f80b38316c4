// What slowing speech costs: a 30-second recording (a word spoken by
// espeak-ng, repeated) decoded at the device's rate, then put through the
// rate changer at 0.75 and 0.5 the way the decoding thread does it, in the
// decoder's pieces; prints the processor time against the slowed sound's
// length (the fraction of real time the decoding thread spends on it), and
// against the decode of the same recording. Usage: bench_speech_rate
#include "media/ClipDecoder.h"
#include "media/SpeechRate.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double ProcessorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr size_t kPiece = 16 * 1024;

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("speech.wav"));
    const QString clip = dir.filePath(QStringLiteral("speech.mp3"));
    QProcess::execute(QStringLiteral("bash"),
                      {QStringLiteral("-c"), QStringLiteral("espeak-ng -w %1 'good morning, class. hello, Miss Li.' && "
                                                            "sox %1 -r 22050 %1.long.wav repeat 14 trim 0 30 && "
                                                            "lame --quiet %1.long.wav %2")
                                                 .arg(wav, clip)});
    double decodeSeconds = 0;
    std::vector<unsigned char> pcm;
    {
        const double begun = ProcessorSeconds();
        ClipDecoder decoder(clip, kRate, kChannels);
        pcm = decoder.Start();
        std::vector<unsigned char> piece(kPiece);
        while (!decoder.Ended()) {
            const size_t n = decoder.Decode(piece.data(), piece.size());
            pcm.insert(pcm.end(), piece.begin(), piece.begin() + long(n));
        }
        decodeSeconds = ProcessorSeconds() - begun;
    }
    const double clipSeconds = double(pcm.size()) / (kRate * kChannels * 2);
    std::printf("recording: %.1f s; decoding it took %.1f ms of processor time (%.4f of real time)\n", clipSeconds,
                decodeSeconds * 1000, decodeSeconds / clipSeconds);
    for (const double speed : {0.75, 0.5}) {
        const double begun = ProcessorSeconds();
        SpeechRate slower(kRate, kChannels, speed);
        std::vector<unsigned char> out(kPiece);
        size_t produced = 0;
        for (size_t at = 0; at < pcm.size(); at += kPiece) {
            slower.Write(pcm.data() + at, std::min(kPiece, pcm.size() - at));
            while (slower.Available() > 0)
                produced += slower.Read(out.data(), out.size());
        }
        slower.Finish();
        while (slower.Available() > 0)
            produced += slower.Read(out.data(), out.size());
        const double seconds = ProcessorSeconds() - begun;
        const double slowedSeconds = double(produced) / (kRate * kChannels * 2);
        std::printf(
            "at %.2f: %.1f s of sound (%.2f of the recording) in %.1f ms of processor time: %.4f of real "
            "time, %.2f times the decode\n",
            speed, slowedSeconds, slowedSeconds / clipSeconds, seconds * 1000, seconds / slowedSeconds,
            seconds / decodeSeconds);
    }
    return 0;
}
