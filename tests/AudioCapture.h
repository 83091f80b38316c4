#pragma once
// Reads back what SDL's disk audio driver wrote (signed 16-bit stereo at
// 44.1 kHz) and measures tones in it, so a test can tell which clip sounded.

#include <QByteArray>
#include <QString>
#include <complex>
#include <utility>
#include <vector>

class AudioCapture {
public:
    explicit AudioCapture(QString file) : file_(std::move(file)) {}
    // Forgets everything written so far.
    void Mark();
    // Waits `ms`, then returns the left channel of what was written since Mark().
    std::vector<qint16> Listen(int ms);
    // Bytes written so far.
    qint64 Size() const;

private:
    QString file_;
    qint64 mark_ = 0;
};

// Discrete Fourier transform in place; the size a power of two.
void Fft(std::vector<std::complex<double>>& a);

// Relative strength of a frequency in the samples (Goertzel), 0..~1.
double ToneLevel(const std::vector<qint16>& samples, double hz, int rate = 44100);
int Peak(const std::vector<qint16>& samples);

// The strongest frequency in the steady middle of what sounded (its first
// to last loud sample, edges left out), and how far below it anything else
// lies, in dB: a pure tone played cleanly gives -90 or so, a resampler's
// images or a misread frame show as a spur far nearer 0.
struct ToneSpectrum {
    double hz = 0;
    double spurDb = 0;
};
ToneSpectrum AnalyseTone(const std::vector<qint16>& samples, int rate = 44100);
// How far the sound between a harmonic tone's partials (`f0` and its
// multiples up to `topHz`) lies below the partials themselves, in dB, over
// the steady middle of what sounded; a partial is what lies within
// `widthHz` of it. A clean tone gives -90 or so; a time-stretcher's seams
// fill the gaps between the partials.
double NoiseBetweenHarmonics(const std::vector<qint16>& samples, double f0, double widthHz = 20, double topHz = 5000,
                             int rate = 44100);
// First to last sample louder than `threshold`, in seconds.
double LoudSeconds(const std::vector<qint16>& samples, int threshold = 200, int rate = 44100);

// An MP3 of a sine tone made by lame, for fixtures: as lame writes it into a
// pipe, with the length tag it writes into a file, or with no tag frame.
enum class Mp3Tag { Piped, Length, None };
QByteArray MakeToneMp3(double hz, double seconds, int rate = 22050, Mp3Tag tag = Mp3Tag::Piped);
