// What slowing speech (F7) costs, and how clean it stays.
//
// Cost: a 30-second recording (a sentence spoken by espeak-ng, repeated)
// decoded at the device's rate, then put through the rate changer at 0.75
// and 0.5 the way the decoding thread does it, in the decoder's pieces; the
// processor time against the slowed sound's length (the fraction of real
// time the decoding thread spends on it), against the decode, and against
// libsonic working at the device's rate (what F7 did before).
//
// Cleanness, at 0.75 and 0.5, of the program's rate changer, of libsonic at
// the device's rate and of sox's `tempo` (the baseline), on the same
// samples in the same run:
// - notes with overtones (a song's, an instrument's): the sound between the
//   partials against the partials, a partial being what lies within 20 Hz
//   of it, and within 3.5 Hz (its main lobe alone: the sidebands a
//   stretcher's slow seams make close to each partial count as noise too);
// - notes from 100 to 600 Hz, 49 of them a step of a few percent apart,
//   partials to 5 kHz: the same measure (within 20 Hz), how each compares
//   with sox's on the same note (how clean a stretcher is depends on how
//   the note's period falls on the sample grid, so one note can flatter);
// - a held vowel (espeak-ng, flat intonation): the same measure frame by
//   frame (93 ms), each frame's fundamental found by a harmonic sieve;
// - a spoken sentence: the log-spectral distance of each slowed frame
//   (23 ms) to the nearest-matching frame of the original within 30 ms of
//   its place, averaged (0 is the original's own spectra).
// Lower is cleaner everywhere. Usage: bench_speech_rate
#include "../tests/AudioCapture.h"
#include "media/ClipDecoder.h"
#include "media/DecoderLibraries.h"
#include "media/SpeechRate.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr size_t kPiece = 16 * 1024;  // bytes the decoding thread hands on at a time

using Pcm = std::vector<qint16>;  // interleaved, kChannels at kRate
using RateChanger = std::function<Pcm(const Pcm&, double speed)>;

double ProcessorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double Seconds(const Pcm& pcm) { return double(pcm.size()) / (kRate * kChannels); }

std::vector<qint16> Left(const Pcm& pcm)
{
    std::vector<qint16> left;
    for (size_t i = 0; i < pcm.size(); i += kChannels)
        left.push_back(pcm[i]);
    return left;
}

bool Run(const QString& command)
{
    if (QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), "set -e; " + command}) == 0)
        return true;
    std::fprintf(stderr, "failed: %s\n", qPrintable(command));
    return false;
}

Pcm ReadRaw(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    Pcm pcm(size_t(bytes.size()) / 2);
    std::memcpy(pcm.data(), bytes.constData(), pcm.size() * 2);
    return pcm;
}

void WriteRaw(const QString& file, const Pcm& pcm)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(reinterpret_cast<const char*>(pcm.data()), qint64(pcm.size() * 2));
}

const QString kRaw = QStringLiteral("-t raw -r %1 -c %2 -e signed -b 16").arg(kRate).arg(kChannels);

// The program's rate changer, fed and read in the decoder's pieces.
Pcm ThroughProgram(const Pcm& in, double speed)
{
    SpeechRate slower(kRate, kChannels, speed);
    const auto* bytes = reinterpret_cast<const unsigned char*>(in.data());
    const size_t size = in.size() * 2;
    Pcm out;
    std::vector<unsigned char> piece(kPiece);
    auto drain = [&] {
        while (slower.Available() > 0) {
            const size_t n = slower.Read(piece.data(), piece.size());
            const auto* samples = reinterpret_cast<const qint16*>(piece.data());
            out.insert(out.end(), samples, samples + n / 2);
        }
    };
    for (size_t at = 0; at < size; at += kPiece) {
        slower.Write(bytes + at, std::min(kPiece, size - at));
        drain();
    }
    slower.Finish();
    drain();
    return out;
}

// libsonic on the sound at the device's rate, its pitch period searched at
// that rate: what F7 did before it worked at twice the rate.
Pcm ThroughDeviceRate(const Pcm& in, double speed)
{
    const DecoderLibraries& lib = DecoderLibraries::Loaded();
    sonicStream stream = lib.sonicCreateStream(kRate, kChannels);
    lib.sonicSetSpeed(stream, float(speed));
    lib.sonicSetQuality(stream, 1);
    Pcm out;
    std::vector<short> piece(kPiece / 2);
    const int pieceFrames = int(piece.size() / kChannels);
    auto drain = [&] {
        int n;
        while ((n = lib.sonicReadShortFromStream(stream, piece.data(), pieceFrames)) > 0)
            out.insert(out.end(), piece.begin(), piece.begin() + n * kChannels);
    };
    for (size_t at = 0; at < in.size(); at += piece.size()) {
        const int frames = int(std::min(piece.size(), in.size() - at) / kChannels);
        lib.sonicWriteShortToStream(stream, const_cast<short*>(in.data() + at), frames);
        drain();
    }
    lib.sonicFlushStream(stream);
    drain();
    lib.sonicDestroyStream(stream);
    return out;
}

RateChanger SoxTempo(const QTemporaryDir& dir)
{
    return [&dir](const Pcm& in, double speed) {
        const QString from = dir.filePath(QStringLiteral("sox-in.raw")),
                      to = dir.filePath(QStringLiteral("sox-out.raw"));
        WriteRaw(from, in);
        if (!Run(QStringLiteral("sox %1 %2 %1 %3 tempo %4").arg(kRaw, from, to).arg(speed)))
            return Pcm();
        return ReadRaw(to);
    };
}

// A note: f0 and its multiples below `topHz`, the k-th at 1/k.
Pcm Note(double f0, double topHz, double seconds = 3)
{
    Pcm pcm;
    for (int i = 0; i < int(kRate * seconds); ++i) {
        double v = 0;
        for (int k = 1; k * f0 < topHz; ++k)
            v += std::sin(2 * M_PI * f0 * k * i / kRate) / k;
        const auto sample = qint16(6000 * v);
        pcm.insert(pcm.end(), kChannels, sample);
    }
    return pcm;
}

// espeak-ng's speech (SSML) at the device's rate and channels.
Pcm Spoken(const QTemporaryDir& dir, const QString& ssml)
{
    const QString wav = dir.filePath(QStringLiteral("spoken.wav")), raw = dir.filePath(QStringLiteral("spoken.raw"));
    if (!Run(QStringLiteral("espeak-ng -m -s 80 -w %1 '%2' && sox %1 %3 %4").arg(wav, ssml, kRaw, raw)))
        return {};
    return ReadRaw(raw);
}

std::vector<double> HannPower(const std::vector<qint16>& x, long at, size_t n)
{
    std::vector<std::complex<double>> bins(n);
    for (size_t i = 0; i < n; ++i) {
        const long j = at + long(i);
        const double sample = j >= 0 && j < long(x.size()) ? x[size_t(j)] / 32768.0 : 0;
        bins[i] = (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n))) * sample;
    }
    Fft(bins);
    std::vector<double> power(n / 2);
    for (size_t i = 0; i < power.size(); ++i)
        power[i] = std::norm(bins[i]);
    return power;
}

double Energy(const std::vector<double>& power)
{
    double sum = 0;
    for (double p : power)
        sum += p;
    return sum;
}

// The sound between the partials against the partials, in dB, over the
// loud 93 ms frames (within 10 dB of the loudest), each frame's fundamental
// the one between 70 and 300 Hz whose partials below 2 kHz hold the most.
double FramewiseNoiseBetweenHarmonics(const Pcm& pcm)
{
    const std::vector<qint16> x = Left(pcm);
    constexpr size_t n = 4096;
    const double binHz = double(kRate) / n;
    std::vector<std::vector<double>> frames;
    double loudest = 0;
    for (size_t at = 0; at + n < x.size(); at += n / 2) {
        frames.push_back(HannPower(x, long(at), n));
        loudest = std::max(loudest, Energy(frames.back()));
    }
    double partials = 0, between = 0;
    for (const auto& p : frames) {
        if (Energy(p) < loudest / 10)
            continue;
        double f0 = 0, best = 0;
        for (double f = 70; f < 300; f += 0.1) {
            double sum = 0;
            for (int k = 1; k * f < 2000; ++k)
                sum += p[size_t(std::lround(k * f / binHz))];
            if (sum > best) {
                best = sum;
                f0 = f;
            }
        }
        for (size_t i = 1; i < p.size(); ++i) {
            const double hz = double(i) * binHz;
            if (hz >= f0 / 2 && hz <= 2000)
                (std::abs(hz - std::round(hz / f0) * f0) <= 2.5 * binHz ? partials : between) += p[i];
        }
    }
    return 10 * std::log10(between / partials);
}

// Mean log-spectral distance (dB, below 8 kHz, each frame's spectrum
// floored 60 dB under its peak) of the slowed sound's frames to the
// nearest-matching original frame within 30 ms of where it came from.
double SpectralDistance(const Pcm& original, const Pcm& slowed, double speed)
{
    const std::vector<qint16> x = Left(original), y = Left(slowed);
    constexpr size_t n = 1024;
    constexpr long originalHop = 64, slowedHop = 256, reach = 20;  // reach * originalHop: 29 ms
    const size_t bins = size_t(8000.0 * n / kRate);
    std::vector<std::vector<double>> source;
    for (long at = 0; at + long(n) < long(x.size()); at += originalHop)
        source.push_back(HannPower(x, at, n));
    double loudest = 0;
    for (const auto& p : source)
        loudest = std::max(loudest, Energy(p));
    double sum = 0;
    int count = 0;
    for (long at = 0; at + long(n) < long(y.size()); at += slowedHop) {
        const std::vector<double> p = HannPower(y, at, n);
        if (Energy(p) < loudest / 1000)
            continue;
        const double floor = *std::max_element(p.begin(), p.end()) * 1e-6;
        const long centre = long(double(at) * speed) / originalHop;
        double nearest = 1e9;
        for (long c = std::max(0L, centre - reach); c <= centre + reach && c < long(source.size()); ++c) {
            double squares = 0;
            for (size_t i = 1; i < bins; ++i) {
                const double db = 10 * std::log10(std::max(p[i], floor) / std::max(source[size_t(c)][i], floor));
                squares += db * db;
            }
            nearest = std::min(nearest, std::sqrt(squares / double(bins - 1)));
        }
        sum += nearest;
        ++count;
    }
    return sum / count;
}

void Cost(const QTemporaryDir& dir)
{
    const QString wav = dir.filePath(QStringLiteral("speech.wav"));
    const QString clip = dir.filePath(QStringLiteral("speech.mp3"));
    Run(QStringLiteral("espeak-ng -w %1 'good morning, class. hello, Miss Li.' && "
                       "sox %1 -r 22050 %1.long.wav repeat 14 trim 0 30 && lame --quiet %1.long.wav %2")
            .arg(wav, clip));
    double decodeSeconds = 0;
    std::vector<unsigned char> bytes;
    {
        const double begun = ProcessorSeconds();
        ClipDecoder decoder(clip, kRate, kChannels);
        bytes = decoder.Start();
        std::vector<unsigned char> piece(kPiece);
        while (!decoder.Ended()) {
            const size_t n = decoder.Decode(piece.data(), piece.size());
            bytes.insert(bytes.end(), piece.begin(), piece.begin() + long(n));
        }
        decodeSeconds = ProcessorSeconds() - begun;
    }
    Pcm pcm(bytes.size() / 2);
    std::memcpy(pcm.data(), bytes.data(), pcm.size() * 2);
    std::printf("recording: %.1f s; decoding it took %.1f ms of processor time (%.4f of real time)\n", Seconds(pcm),
                decodeSeconds * 1000, decodeSeconds / Seconds(pcm));
    for (const double speed : {0.75, 0.5}) {
        double begun = ProcessorSeconds();
        const double slowed = Seconds(ThroughProgram(pcm, speed));
        const double seconds = ProcessorSeconds() - begun;
        begun = ProcessorSeconds();
        ThroughDeviceRate(pcm, speed);
        const double before = ProcessorSeconds() - begun;
        std::printf(
            "at %.2f: %.1f s of sound (%.2f of the recording) in %.1f ms of processor time: %.4f of real "
            "time, %.2f times the decode; at the device's rate %.1f ms (%.4f of real time), the program %.2f "
            "times it\n",
            speed, slowed, slowed / Seconds(pcm), seconds * 1000, seconds / slowed, seconds / decodeSeconds,
            before * 1000, before / slowed, seconds / before);
    }
}

struct Changer {
    const char* name;
    RateChanger slow;
};

// Notes from 100 to 600 Hz, partials to 5 kHz: each changer's sound between
// the partials against sox's on the same note (the last changer).
void NoteSweep(const Changer (&changers)[3])
{
    for (const double speed : {0.75, 0.5}) {
        std::vector<double> against[2];
        for (double f0 = 100; f0 < 600; f0 *= 1.0377) {
            const Pcm in = Note(f0, 5000, 2);
            const double sox = NoiseBetweenHarmonics(Left(changers[2].slow(in, speed)), f0, 20, 5000);
            for (int i = 0; i < 2; ++i)
                against[i].push_back(NoiseBetweenHarmonics(Left(changers[i].slow(in, speed)), f0, 20, 5000) - sox);
        }
        std::printf("%zu notes from 100 to 600 Hz at %.2f, between partials against sox's:", against[0].size(), speed);
        for (int i = 0; i < 2; ++i) {
            std::vector<double>& d = against[i];
            std::sort(d.begin(), d.end());
            const auto within = std::count_if(d.begin(), d.end(), [](double db) { return db <= 3; });
            std::printf(" %s median %+.1f dB, worst %+.1f, within 3 dB %ld;", changers[i].name, d[d.size() / 2],
                        d.back(), long(within));
        }
        std::printf("\n");
    }
}

void Cleanness(const QTemporaryDir& dir)
{
    const Changer changers[] = {
        {"program", ThroughProgram}, {"device rate", ThroughDeviceRate}, {"sox tempo", SoxTempo(dir)}};
    struct Partials {
        const char* name;
        double f0;
        double topHz;
    };
    const Partials notes[] = {{"note 220 Hz, 8 partials", 220, 1900}, {"note 440 Hz, partials to 5 kHz", 440, 5000}};
    for (const Partials& note : notes) {
        const Pcm in = Note(note.f0, note.topHz);
        for (const double speed : {0.75, 0.5}) {
            double wide[3], narrow[3];
            std::printf("%s at %.2f, between partials (beyond 20 Hz / beyond 3.5 Hz):", note.name, speed);
            for (int i = 0; i < 3; ++i) {
                const std::vector<qint16> heard = Left(changers[i].slow(in, speed));
                wide[i] = NoiseBetweenHarmonics(heard, note.f0, 20, note.topHz);
                narrow[i] = NoiseBetweenHarmonics(heard, note.f0, 3.5, note.topHz);
                std::printf(" %s %.1f / %.1f dB;", changers[i].name, wide[i], narrow[i]);
            }
            std::printf(" program - sox %+.1f / %+.1f dB\n", wide[0] - wide[2], narrow[0] - narrow[2]);
        }
    }
    NoteSweep(changers);
    const Pcm vowel = Spoken(dir, QStringLiteral("<speak><prosody range=\"0\">aaaaaaah</prosody></speak>"));
    const Pcm sentence = Spoken(dir, QStringLiteral("good morning, class. hello, Miss Li."));
    std::printf("held vowel, %.1f s: between harmonics frame by frame, as spoken %.1f dB\n", Seconds(vowel),
                FramewiseNoiseBetweenHarmonics(vowel));
    for (const double speed : {0.75, 0.5}) {
        double vowelDb[3], distance[3];
        for (int i = 0; i < 3; ++i) {
            vowelDb[i] = FramewiseNoiseBetweenHarmonics(changers[i].slow(vowel, speed));
            distance[i] = SpectralDistance(sentence, changers[i].slow(sentence, speed), speed);
        }
        std::printf(
            "held vowel at %.2f: program %.1f dB, device rate %.1f, sox tempo %.1f; program - sox %+.1f dB, "
            "program - device rate %+.1f dB\n",
            speed, vowelDb[0], vowelDb[1], vowelDb[2], vowelDb[0] - vowelDb[2], vowelDb[0] - vowelDb[1]);
        std::printf(
            "sentence at %.2f, spectral distance to the original: program %.2f dB, device rate %.2f, "
            "sox tempo %.2f; program / sox %.2f, program / device rate %.2f\n",
            speed, distance[0], distance[1], distance[2], distance[0] / distance[2], distance[0] / distance[1]);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Cost(dir);
    Cleanness(dir);
    return 0;
}
