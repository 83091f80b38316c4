/*
 * AudioCapture reads back the file that SDL's disk audio driver writes. Mark records the file's
 * size, and Listen then returns the left channel of everything after it. The free functions
 * measure those samples. Peak gives the largest magnitude and LoudSpan, with LoudSeconds, gives
 * the loud span. ToneLevel uses a Goertzel filter. SteadySpectrum takes a windowed FFT of the loud
 * middle, which AnalyseTone and NoiseBetweenHarmonics read. MakeToneMp3 writes a sine as 16-bit
 * mono PCM into lame.
 */
#include "AudioCapture.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <utility>

void AudioCapture::Mark() { mark_ = Size(); }

qint64 AudioCapture::Size() const { return QFileInfo(file_).size(); }

std::vector<qint16> AudioCapture::Listen(int ms)
{
    QTest::qWait(ms);
    QFile file(file_);
    std::vector<qint16> left;
    // Masking with ~3 rounds the mark down to a whole 4-byte stereo frame, e.g. 1027 to 1024, so
    // each frame read starts on its left sample. If the file cannot be opened or sought, the
    // result is empty.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(mark_ & ~qint64(3)))
        return left;
    const QByteArray bytes = file.readAll();
    // Only the first two bytes of each frame are kept, little-endian. A trailing partial frame is
    // dropped.
    for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4)
        left.push_back(qFromLittleEndian<qint16>(bytes.constData() + i));
    return left;
}

double ToneLevel(const std::vector<qint16>& samples, double hz, int rate)
{
    if (samples.empty())
        return 0;
    // For 1000 Hz at 44100, 2π·1000/44100 ≈ 0.1425 rad, so k ≈ 2·0.9899 ≈ 1.980.
    const double k = 2 * std::cos(2 * M_PI * hz / rate);
    double s1 = 0, s2 = 0;
    for (qint16 x : samples) {
        const double s0 = x / 32768.0 + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
    // power is the squared magnitude of the bin, and 2·sqrt/N turns it into amplitude. A sine at
    // hz and half of full scale gives about 0.5.
    return 2 * std::sqrt(std::max(0.0, power)) / samples.size();
}

int Peak(const std::vector<qint16>& samples)
{
    int peak = 0;
    // Widening to int lets -32768 become 32768 without overflow.
    for (qint16 x : samples)
        peak = std::max(peak, std::abs(int(x)));
    return peak;
}

void Fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    // This reorders the samples by bit-reversed index: j carries from the top bit down. For n = 8,
    // i = 1, 2, 3 give j = 4, 2, 6.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // Each pass joins blocks of len/2 into blocks of len with twiddle step e^(-2πi/len). With n of
    // 0 or 1 neither loop runs.
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * M_PI / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

namespace {
std::pair<int, int> LoudSpan(const std::vector<qint16>& samples, int threshold)
{
    int first = -1, last = -1;
    // first and last stay -1 when no sample exceeds the threshold.
    for (int i = 0; i < int(samples.size()); ++i)
        if (std::abs(int(samples[size_t(i)])) > threshold) {
            if (first < 0)
                first = i;
            last = i;
        }
    return {first, last};
}
}  // namespace

double LoudSeconds(const std::vector<qint16>& samples, int threshold, int rate)
{
    const auto [first, last] = LoudSpan(samples, threshold);
    // With loud samples from 100 to 44200 at 44100 Hz the result is 1.0 s. A single loud sample
    // gives 0.
    return first < 0 ? 0 : double(last - first) / rate;
}

namespace {
// Power spectrum (bins 0 to n/2) of the largest power-of-two stretch, at
// most `most` samples, in the middle of the loud span with its first and
// last tenth left out; empty when that is under 1024 samples.
// Blackman-Harris: its side lobes lie below -90 dB, under anything measured.
std::vector<double> SteadySpectrum(const std::vector<qint16>& samples, size_t most)
{
    // Take loud samples 0 to 44100 with most = 32768. The margin is 4410, leaving 4410 to 39690, a
    // span of 35280. n grows to 32768, and begin = 4410 + (35280 − 32768)/2 = 5666. With no loud
    // sample, first is -1, n stays 1 and the result is empty.
    auto [first, last] = LoudSpan(samples, 200);
    const int margin = (last - first) / 10;
    first += margin;
    last -= margin;
    size_t n = 1;
    while (first >= 0 && int(n * 2) <= last - first && n < most)
        n *= 2;
    if (n < 1024)
        return {};
    std::vector<std::complex<double>> bins(n);
    const size_t begin = size_t(first + (last - first - int(n)) / 2);
    for (size_t i = 0; i < n; ++i) {
        // The window runs from 0 at i = 0 to 0 at i = n−1.
        const double x = 2 * M_PI * double(i) / double(n - 1);
        const double w = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
        bins[i] = w * samples[begin + i] / 32768.0;
    }
    Fft(bins);
    std::vector<double> power(n / 2 + 1);
    for (size_t i = 0; i < power.size(); ++i)
        power[i] = std::norm(bins[i]);
    return power;
}
}  // namespace

ToneSpectrum AnalyseTone(const std::vector<qint16>& samples, int rate)
{
    const std::vector<double> power = SteadySpectrum(samples, 32768);
    if (power.empty())
        return {};
    // power holds n/2+1 bins, so n comes back from its size.
    const size_t n = (power.size() - 1) * 2;
    // The search skips bin 0 (DC) and the Nyquist bin.
    size_t peak = 1;
    for (size_t i = 1; i < n / 2; ++i)
        if (power[i] > power[peak])
            peak = i;
    // The tone's own main lobe is some four bins either side.
    double spur = 0;
    // spur is the strongest bin more than 8 bins from the peak. The 1e-30 floor keeps the log
    // finite when nothing else is there.
    for (size_t i = 1; i < n / 2; ++i)
        if (i + 8 < peak || i > peak + 8)
            spur = std::max(spur, power[i]);
    // Bin 743 with n = 32768 at 44100 Hz gives 743·44100/32768 ≈ 999.9 Hz.
    return {double(peak) * rate / double(n), 10 * std::log10(std::max(spur, 1e-30) / power[peak])};
}

double NoiseBetweenHarmonics(const std::vector<qint16>& samples, double f0, double widthHz, double topHz, int rate)
{
    const std::vector<double> power = SteadySpectrum(samples, 65536);
    if (power.empty())
        return 0;
    // For 65536 samples at 44100 Hz a bin is about 0.673 Hz wide.
    const double binHz = double(rate) / double((power.size() - 1) * 2);
    double partials = 0, between = 0;
    for (size_t i = 1; i < power.size(); ++i) {
        const double hz = double(i) * binHz;
        // Only bins from f0/2 to topHz count. Each counts as a partial when within widthHz of the
        // nearest multiple of f0, and as between otherwise.
        if (hz < f0 / 2 || hz > topHz)
            continue;
        (std::abs(hz - std::round(hz / f0) * f0) <= widthHz ? partials : between) += power[i];
    }
    return 10 * std::log10(std::max(between, 1e-30) / std::max(partials, 1e-30));
}

QByteArray MakeToneMp3(double hz, double seconds, int rate, Mp3Tag tag)
{
    QByteArray pcm;
    // seconds·rate samples at amplitude 12000, e.g. 0.5 s at 22050 gives 11025 samples.
    const int n = int(seconds * rate);
    for (int i = 0; i < n; ++i) {
        const qint16 v = qint16(12000 * std::sin(2 * M_PI * hz * i / rate));
        char le[2];
        qToLittleEndian(v, le);
        pcm.append(le, 2);
    }
    // lame writes its length tag (the LAME/Info frame) only into a file it
    // can seek in; -t leaves out the tag frame altogether.
    QTemporaryDir dir;
    // QTemporaryDir lives until this function returns, so the file lame writes can still be read
    // at the end.
    const QString out = tag == Mp3Tag::Length ? dir.filePath(QStringLiteral("tone.mp3")) : QStringLiteral("-");
    QStringList args = {"--silent",        "-r", "-s", QString::number(rate / 1000.0), "--bitwidth", "16", "--signed",
                        "--little-endian", "-m", "m"};
    if (tag == Mp3Tag::None)
        args << "-t";
    QProcess lame;
    // The first "-" makes lame read the raw PCM from stdin. out is either the temporary file or
    // "-" for stdout.
    lame.start(QStringLiteral("lame"), args << "-" << out);
    lame.waitForStarted();
    lame.write(pcm);
    lame.closeWriteChannel();
    lame.waitForFinished(30000);
    if (tag != Mp3Tag::Length)
        return lame.readAllStandardOutput();
    QFile file(out);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}
