// Clips as teachers bring them, made here by other tools (lame, sox,
// ffmpeg) at every rate a recording may have, played by a screen's clip
// player and heard through SDL's disk audio driver: each must sound as its
// tone, cleanly, whole, and never louder than it is; what is no recording
// sounds not at all.

#include "UnitTestMain.h"

#include "AudioCapture.h"
#include "media/AudioDevice.h"
#include "media/ClipDecoder.h"
#include "media/ClipFormat.h"
#include "media/ChannelPlayback.h"
#include "base/Exceptions.h"
#include "ui/Form.h"
#include "ui/MediaPlayer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mpg123.h>
#include <vector>

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kTonePeak = 16384;  // the tones are made at half of full scale
// Lossy coding lets a tone's peak overshoot a little; a burst goes far past.
constexpr int kLoudest = 21000;
constexpr double kCleanDb = -60;
// The device's period: what a clip's length may be off by.
constexpr int kPeriodFrames = 1024;

int ToneFor(int rate) { return int(0.3 * rate); }
QString Khz(int rate) { return QString::number(rate / 1000.0); }

// Runs a shell command in `dir`; false (with what it printed) if it failed.
bool Make(const QString& dir, const QString& command)
{
    QProcess shell;
    shell.setWorkingDirectory(dir);
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("bash"), {"-c", "set -e; " + command});
    if (!shell.waitForFinished(60000) || shell.exitCode() != 0) {
        qWarning().noquote() << command << "\n" << shell.readAll();
        return false;
    }
    return true;
}

QString SoxTone(int rate, int channels, const QString& coding, const QString& out, double seconds = 1, int tone = 0)
{
    return QString("sox -n -r %1 -c %2 %3 %4 synth %5 sine %6 vol 0.5")
        .arg(rate)
        .arg(channels)
        .arg(coding, out)
        .arg(seconds)
        .arg(tone ? tone : ToneFor(rate));
}

QString LameTone(int rate, int channels, const QString& quality, const QString& out, double seconds = 1, int tone = 0)
{
    return SoxTone(rate, channels, "-b 16", "in.wav", seconds, tone) +
           QString(" && lame --silent --resample %1 %2 in.wav %3").arg(Khz(rate), quality, out);
}

QString FfmpegTone(int rate, int channels, const QString& coding, const QString& out, int tone = 0)
{
    return QString(
               "ffmpeg -v error -y -f lavfi -i sine=frequency=%1:sample_rate=%2:duration=1 -af volume=4 -ac %3 %4 %5")
        .arg(tone ? tone : ToneFor(rate))
        .arg(rate)
        .arg(channels)
        .arg(coding, out);
}

// The clip as ffmpeg's own decoders give it, at the clip's rate, one channel.
ToneSpectrum ReferenceSpectrum(const QString& file, int rate)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-map", "0:a", "-ac", "1", "-f", "s16le", "-"});
    ffmpeg.waitForFinished(30000);
    const QByteArray bytes = ffmpeg.readAllStandardOutput();
    std::vector<qint16> samples(size_t(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return AnalyseTone(samples, rate);
}

// The clip's samples as libmpg123 gives them at its own rate, left channel.
std::vector<qint16> Mpg123Left(const QString& file)
{
    std::vector<qint16> left;
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_open(h, QFile::encodeName(file).constData()) == MPG123_OK &&
        mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK) {
        short buffer[4096];
        size_t done = 0;
        int result = MPG123_OK;
        while (result == MPG123_OK) {
            result = mpg123_read(h, reinterpret_cast<unsigned char*>(buffer), sizeof buffer, &done);
            for (size_t i = 0; i < done / 2; i += size_t(channels))
                left.push_back(buffer[i]);
        }
    }
    mpg123_delete(h);
    return left;
}

// True when `reference` appears in `heard` sample for sample.
bool ContainsExactly(const std::vector<qint16>& heard, const std::vector<qint16>& reference)
{
    size_t first = 0;
    while (first < reference.size() && std::abs(reference[first]) < 1000)
        ++first;
    if (first == reference.size())
        return false;
    const auto at =
        std::search(heard.begin(), heard.end(), reference.begin() + long(first), reference.begin() + long(first) + 64);
    if (at == heard.end())
        return false;
    const size_t offset = size_t(at - heard.begin()) - first;
    for (size_t i = first; i < reference.size(); ++i)
        if (offset + i >= heard.size() || heard[offset + i] != reference[i])
            return false;
    return true;
}

// Keeps the first `bytes` of WAVE file `path`'s data chunk, as a writer
// that ends the recording inside a block leaves it: the sizes in its header
// say so, and a fact chunk (which decoders do not go by) is left out.
bool CutDataChunk(const QString& path, int bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray wave = file.readAll();
    file.close();
    QByteArray chunks;
    for (qsizetype at = 12; at + 8 <= wave.size();) {
        const QByteArray id = wave.mid(at, 4);
        const auto size = qsizetype(qFromLittleEndian<quint32>(wave.constData() + at + 4));
        QByteArray body = wave.mid(at + 8, size);
        if (id == "data")
            body.truncate(bytes);
        if (id != "fact") {
            const quint32 length = qToLittleEndian(quint32(body.size()));
            chunks += id + QByteArray(reinterpret_cast<const char*>(&length), 4) + body;
            if (body.size() & 1)
                chunks += '\0';
        }
        at += 8 + size + (size & 1);
    }
    const quint32 riff = qToLittleEndian(quint32(4 + chunks.size()));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write("RIFF" + QByteArray(reinterpret_cast<const char*>(&riff), 4) + "WAVE" + chunks) > 0;
}

// The first channel of what sox decodes of `file`, and its rate.
std::vector<qint16> SoxDecodes(const QString& file, int& rate)
{
    QProcess sox;
    sox.start(QStringLiteral("sox"), {file, "-t", "raw", "-e", "signed", "-b", "16", "-", "remix", "1"});
    sox.waitForFinished(30000);
    const QByteArray bytes = sox.readAllStandardOutput();
    std::vector<qint16> samples(size_t(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    QProcess soxi;
    soxi.start(QStringLiteral("soxi"), {"-r", file});
    soxi.waitForFinished(30000);
    rate = soxi.readAllStandardOutput().trimmed().toInt();
    return samples;
}

// Frames the decoder gives of `name` at the device's rate, to its end.
int64_t DecodedFrames(const QString& name)
{
    ClipDecoder decoder(name, kDeviceRate, 2);
    auto bytes = int64_t(decoder.Start().size());
    std::vector<unsigned char> piece(16 * 1024);
    while (!decoder.Ended())
        bytes += int64_t(decoder.Decode(piece.data(), piece.size()));
    return bytes / 4;
}

}  // namespace

class ClipFormatsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void recordingsSoundCleanly_data();
    void recordingsSoundCleanly();
    void deviceRateIsPassedOnExactly();
    void blockCodingsPlayAsSoxDecodesThem_data();
    void blockCodingsPlayAsSoxDecodesThem();
    void blockCodedWavesPlayWhole_data();
    void blockCodedWavesPlayWhole();
    void whatIsNoRecordingIsRefused_data();
    void whatIsNoRecordingIsRefused();
    void oneFrameClipPlays_data();
    void oneFrameClipPlays();
    void changedStreamStopsAtTheChange_data();
    void changedStreamStopsAtTheChange();
    void clipOverwrittenWhileSounding();

private:
    // Plays `name` to its end; what was heard, left channel.
    std::vector<qint16> PlayWhole(const QString& name, double seconds);

    AudioDevice audio_;
    QTemporaryDir dir_;
    QString oldCurrent_;
    TForm form_;
    std::unique_ptr<AudioCapture> capture_;
};

void ClipFormatsTest::initTestCase()
{
    oldCurrent_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_.path()));
    capture_ = std::make_unique<AudioCapture>(qEnvironmentVariable("SDL_DISKAUDIOFILE"));
}

void ClipFormatsTest::cleanupTestCase() { QDir::setCurrent(oldCurrent_); }

std::vector<qint16> ClipFormatsTest::PlayWhole(const QString& name, double seconds)
{
    TMediaPlayer player(form_, std::make_unique<ChannelPlayback>(audio_));
    player.FileName = name;
    player.Open();
    QTest::qWait(60);  // what an earlier clip left in the device's buffers is written out
    capture_->Mark();
    player.Play();
    [&] { QTRY_COMPARE_WITH_TIMEOUT(player.Notifications(), 1, int(seconds * 1000) + 5000); }();
    return capture_->Listen(100);
}

void ClipFormatsTest::recordingsSoundCleanly_data()
{
    // clang-format off
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("tone");
    const int rates[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000};
    for (const int rate : rates) {
        const QString cbr = QString("-b %1").arg(rate < 16000 ? 32 : rate < 32000 ? 64 : 128);
        QTest::addRow("lame CBR mono %d", rate) << LameTone(rate, 1, cbr, "clip.mp3") << rate << ToneFor(rate);
        QTest::addRow("ffmpeg stereo %d", rate)
            << FfmpegTone(rate, 2, "-c:a libmp3lame -b:a " + QString(rate < 16000 ? "32k" : "96k"), "-f mp3 clip.mp3")
            << rate << ToneFor(rate);
        QTest::addRow("PCM WAV 16-bit stereo %d, named .mp3", rate)
            << SoxTone(rate, 2, "-b 16", "clip.wav") + " && mv clip.wav clip.mp3" << rate << ToneFor(rate);
    }
    QTest::newRow("lame VBR stereo 22050") << LameTone(22050, 2, "-V 2", "clip.mp3") << 22050 << ToneFor(22050);
    // Encoders that cut high tones: a lower one.
    QTest::newRow("lame VBR mono 44100") << LameTone(44100, 1, "-V 4", "clip.mp3", 1, 4410) << 44100 << 4410;
    QTest::newRow("lame without tag frame 11025") << LameTone(11025, 1, "-t -b 32", "clip.mp3") << 11025 << ToneFor(11025);
    QTest::newRow("ffmpeg Layer II 32000") << FfmpegTone(32000, 1, "-c:a mp2 -b:a 128k", "-f mp2 clip.mp3", 3200) << 32000 << 3200;
    QTest::newRow("ffmpeg Layer II 22050 (MPEG-2)")
        << FfmpegTone(22050, 2, "-c:a mp2 -b:a 96k", "-f mp2 clip.mp3", 2205) << 22050 << 2205;
    QTest::newRow("ffmpeg MP3 in RIFF (0x55) 22050")
        << FfmpegTone(22050, 1, "-c:a libmp3lame -b:a 64k", "-f wav clip.mp3") << 22050 << ToneFor(22050);
    QTest::newRow("ffmpeg MP3 in RIFF (0x55) 44100")
        << FfmpegTone(44100, 2, "-c:a libmp3lame -b:a 128k", "-f wav clip.mp3") << 44100 << ToneFor(44100);
    QTest::newRow("ffmpeg MP3 with ID3v2 tag")
        << FfmpegTone(16000, 1, "-c:a libmp3lame -b:a 48k -metadata title=Apple -id3v2_version 3", "-f mp3 clip.mp3")
        << 16000 << ToneFor(16000);
    QTest::newRow("PCM WAV 8-bit 11025") << SoxTone(11025, 1, "-b 8 -e unsigned", "clip.wav") << 11025 << ToneFor(11025);
    QTest::newRow("PCM WAV 24-bit 48000 named .mp3")
        << SoxTone(48000, 2, "-b 24", "clip.wav") + " && mv clip.wav clip.mp3" << 48000 << ToneFor(48000);
    QTest::newRow("PCM WAV 32-bit 16000") << SoxTone(16000, 1, "-b 32", "clip.wav") << 16000 << ToneFor(16000);
    QTest::newRow("float WAV 22050") << SoxTone(22050, 1, "-e floating-point -b 32", "clip.wav") << 22050 << ToneFor(22050);
    QTest::newRow("ffmpeg WAV extensible 48000")
        << FfmpegTone(48000, 2, "-c:a pcm_s24le -rf64 never -write_peak off", "-f wav clip.mp3") << 48000 << ToneFor(48000);
    QTest::newRow("IMA ADPCM WAV 22050") << SoxTone(22050, 1, "-e ima-adpcm -b 4", "clip.wav") << 22050 << ToneFor(22050);
    QTest::newRow("MS ADPCM WAV 16000") << SoxTone(16000, 1, "-e ms-adpcm -b 4", "clip.wav") << 16000 << ToneFor(16000);
    // clang-format on
}

// The tone at its frequency, everything else far below it, the peak where
// the tone's is, the whole length heard.
void ClipFormatsTest::recordingsSoundCleanly()
{
    QFETCH(QString, command);
    QFETCH(int, rate);
    QFETCH(int, tone);
    const double seconds = 1;
    QVERIFY(Make(dir_.path(), "rm -f clip.wav clip.mp3 && " + command));
    const QString name = QFile::exists(dir_.filePath("clip.wav")) ? "clip.wav" : "clip.mp3";
    std::vector<qint16> heard;
    try {
        heard = PlayWhole(name, seconds);
    } catch (const EMCIDeviceError& e) {
        QFAIL(qPrintable(e.Message()));
    }
    const ToneSpectrum spectrum = AnalyseTone(heard, kDeviceRate);
    // Lossy codings (ADPCM, low bit rates) carry noise of their own: heard
    // here, it may be no louder than in the reference decoder's output.
    const ToneSpectrum reference = ReferenceSpectrum(dir_.filePath(name), rate);
    const QString what = QString("%1 Hz clip: tone %2 Hz (made %3), next strongest %4 dB (ffmpeg %5 dB), peak %6, %7 s")
                             .arg(rate)
                             .arg(spectrum.hz, 0, 'f', 1)
                             .arg(tone)
                             .arg(spectrum.spurDb, 0, 'f', 1)
                             .arg(reference.spurDb, 0, 'f', 1)
                             .arg(Peak(heard))
                             .arg(LoudSeconds(heard), 0, 'f', 3);
    qInfo().noquote() << what;
    QVERIFY2(std::abs(spectrum.hz - tone) < 5, qPrintable(what));
    QVERIFY2(spectrum.spurDb < std::max(kCleanDb, reference.spurDb + 3), qPrintable(what));
    QVERIFY2(Peak(heard) < kLoudest && Peak(heard) > kTonePeak / 2, qPrintable(what));
    QVERIFY2(std::abs(LoudSeconds(heard) - seconds) < 0.08, qPrintable(what));
}

// A clip at the device's own rate reaches it sample for sample as libmpg123
// decodes it, with no filter on the way.
void ClipFormatsTest::deviceRateIsPassedOnExactly()
{
    QVERIFY(Make(dir_.path(), LameTone(44100, 1, "-b 128", "exact.mp3")));
    const auto heard = PlayWhole("exact.mp3", 1);
    const auto reference = Mpg123Left(dir_.filePath("exact.mp3"));
    QVERIFY(reference.size() > 40000);
    QVERIFY(ContainsExactly(heard, reference));
}

void ClipFormatsTest::blockCodingsPlayAsSoxDecodesThem_data()
{
    // clang-format off
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("keep");  // bytes of the data chunk kept, 0 for all of it
    // 69 blocks of 65 bytes: a pad byte follows them; 138 blocks: none.
    QTest::newRow("GSM 6.10 by sox, an odd count of blocks") << SoxTone(44100, 1, "-e gsm-full-rate", "clip.wav", 0.5, 4410) << 0;
    QTest::newRow("GSM 6.10 by sox, an even count of blocks") << SoxTone(44100, 1, "-e gsm-full-rate", "clip.wav", 1, 4410) << 0;
    QTest::newRow("IMA ADPCM stereo, the last block partial") << SoxTone(44100, 2, "-e ima-adpcm -b 4", "clip.wav", 0.5, 4410) << 30000;
    QTest::newRow("MS ADPCM mono, the last block partial") << SoxTone(44100, 1, "-e ms-adpcm -b 4", "clip.wav", 0.5, 4410) << 15000;
    // clang-format on
}

// Block-coded WAVEs at the device's rate reach it sample for sample as sox
// decodes them, and nothing after: no block of noise from a pad byte, none
// made up where the last block ends part way.
void ClipFormatsTest::blockCodingsPlayAsSoxDecodesThem()
{
    QFETCH(QString, command);
    QFETCH(int, keep);
    QVERIFY(Make(dir_.path(), "rm -f clip.wav && " + command));
    if (keep)
        QVERIFY(CutDataChunk(dir_.filePath("clip.wav"), keep));
    int rate = 0;
    const auto reference = SoxDecodes(dir_.filePath("clip.wav"), rate);
    QCOMPARE(rate, kDeviceRate);
    const auto heard = PlayWhole("clip.wav", double(reference.size()) / kDeviceRate);
    QVERIFY(ContainsExactly(heard, reference));
    QCOMPARE(Peak(heard), Peak(reference));
    QVERIFY(std::abs(LoudSeconds(heard) - LoudSeconds(reference)) * kDeviceRate < 2);
}

void ClipFormatsTest::blockCodedWavesPlayWhole_data()
{
    // clang-format off
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("keep");  // bytes of the data chunk kept, 0 for all of it
    const QString gsm = "-e gsm-full-rate", ima = "-e ima-adpcm -b 4", ms = "-e ms-adpcm -b 4";
    // 25 blocks of 65 bytes, a pad byte after them.
    QTest::newRow("GSM 6.10 by sox, 8000 Hz, 1 s") << SoxTone(8000, 1, gsm, "clip.wav") << 0;
    QTest::newRow("GSM 6.10 by ffmpeg, 8000 Hz, 1 s") << FfmpegTone(8000, 1, "-c:a gsm_ms", "clip.wav") << 0;
    QTest::newRow("GSM 6.10 by sox, 11025 Hz, 0.77 s") << SoxTone(11025, 1, gsm, "clip.wav", 0.77) << 0;
    QTest::newRow("GSM 6.10, the last block cut short") << SoxTone(8000, 1, gsm, "clip.wav") << 1400;
    // Blocks of 256 bytes a channel, the last one ending part way.
    QTest::newRow("IMA ADPCM mono, the last block partial") << SoxTone(8000, 1, ima, "clip.wav") << 1400;
    QTest::newRow("IMA ADPCM stereo, the last block partial") << SoxTone(11025, 2, ima, "clip.wav") << 5000;
    QTest::newRow("IMA ADPCM, the last block its header alone") << SoxTone(8000, 1, ima, "clip.wav") << 1028;
    QTest::newRow("MS ADPCM mono, the last block partial") << SoxTone(8000, 1, ms, "clip.wav") << 1400;
    QTest::newRow("MS ADPCM stereo, the last block partial") << SoxTone(16000, 2, ms, "clip.wav") << 7000;
    QTest::newRow("MS ADPCM, the last block its header alone") << SoxTone(8000, 1, ms, "clip.wav") << 1031;
    QTest::newRow("IMA ADPCM by ffmpeg, 22050 Hz") << FfmpegTone(22050, 1, "-c:a adpcm_ima_wav", "clip.wav") << 0;
    QTest::newRow("MS ADPCM by ffmpeg, 22050 Hz") << FfmpegTone(22050, 2, "-c:a adpcm_ms", "clip.wav") << 0;
    // clang-format on
}

// Block-coded recordings at rates other than the device's: every sample
// sox decodes is played, the last block's too, and nothing after them.
void ClipFormatsTest::blockCodedWavesPlayWhole()
{
    QFETCH(QString, command);
    QFETCH(int, keep);
    QVERIFY(Make(dir_.path(), "rm -f clip.wav && " + command));
    if (keep)
        QVERIFY(CutDataChunk(dir_.filePath("clip.wav"), keep));
    int rate = 0;
    const auto reference = SoxDecodes(dir_.filePath("clip.wav"), rate);
    QVERIFY(!reference.empty() && rate > 0);
    const double seconds = double(reference.size()) / rate;
    std::vector<qint16> heard;
    int64_t decoded = 0;
    try {
        decoded = DecodedFrames("clip.wav");
        heard = PlayWhole("clip.wav", seconds);
    } catch (const EMCIDeviceError& e) {
        QFAIL(qPrintable(e.Message()));
    }
    const double expected = seconds * kDeviceRate;
    const double loudHeard = LoudSeconds(heard), loudMade = LoudSeconds(reference, 200, rate);
    const QString what = QString(
                             "sox decodes %1 samples at %2 Hz (%3 s, %4 s of it loud); decoded %5 frames at "
                             "%6 Hz (%7 expected), %8 s heard loud")
                             .arg(reference.size())
                             .arg(rate)
                             .arg(seconds, 0, 'f', 4)
                             .arg(loudMade, 0, 'f', 4)
                             .arg(decoded)
                             .arg(kDeviceRate)
                             .arg(expected, 0, 'f', 0)
                             .arg(loudHeard, 0, 'f', 4);
    qInfo().noquote() << what;
    QVERIFY2(std::abs(double(decoded) - expected) <= kPeriodFrames, qPrintable(what));
    QVERIFY2(std::abs(loudHeard - loudMade) * kDeviceRate <= kPeriodFrames, qPrintable(what));
    // A coded tone's own peak varies with sox's dither, up to kLoudest and
    // past it at 11 kHz; the rate change adds a little. A burst goes far past.
    QVERIFY2(Peak(heard) < Peak(reference) * 1.2,
             qPrintable(what + QString("; peaks %1 heard, %2 as sox decodes").arg(Peak(heard)).arg(Peak(reference))));
}

void ClipFormatsTest::whatIsNoRecordingIsRefused_data()
{
    // clang-format off
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    const QString neither = "The clip file clip.mp3 is neither an MP3 nor a WAV recording";
    QTest::newRow("Ogg Vorbis named .mp3") << FfmpegTone(22050, 1, "-c:a libvorbis", "-f ogg clip.mp3") << neither;
    QTest::newRow("AAC named .mp3") << FfmpegTone(22050, 1, "-c:a aac", "-f adts clip.mp3") << neither;
    QTest::newRow("random bytes") << "head -c 30000 /dev/urandom > clip.mp3" << neither;
    QTest::newRow("empty") << ": > clip.mp3" << neither;
    QTest::newRow("RIFF WAVE without a recording")
        << "printf 'RIFF\\x24\\0\\0\\0WAVEdata\\0\\0\\0\\0' > clip.mp3"
        << "The clip file clip.mp3 is not a playable WAV recording";
    QTest::newRow("one MP3 frame header and nothing else")
        << "printf '\\xff\\xfb\\x90\\x64' > clip.mp3" << neither;
    // Rates no recording has, written over an 8 kHz one's: refused at once
    // rather than converted for seconds.
    const QString wav = "The clip file clip.mp3 is not a playable WAV recording";
    const QString pcm = SoxTone(8000, 1, "-b 16", "-t wav clip.mp3");
    const QString rate = " && printf '%1' | dd of=clip.mp3 bs=1 seek=24 conv=notrunc status=none";
    QTest::newRow("WAV declaring 1 Hz") << pcm + rate.arg("\\x01\\0\\0\\0") << wav;
    QTest::newRow("WAV declaring 999 Hz") << pcm + rate.arg("\\xe7\\x03\\0\\0") << wav;
    QTest::newRow("WAV declaring 768 kHz") << pcm + rate.arg("\\0\\xb8\\x0b\\0") << wav;
    QTest::newRow("WAV declaring 2147483647 Hz") << pcm + rate.arg("\\xff\\xff\\xff\\x7f") << wav;
    // clang-format on
}

void ClipFormatsTest::whatIsNoRecordingIsRefused()
{
    QFETCH(QString, command);
    QFETCH(QString, message);
    QVERIFY(Make(dir_.path(), command));
    TMediaPlayer player(form_, std::make_unique<ChannelPlayback>(audio_));
    player.FileName = "clip.mp3";
    QTest::qWait(60);
    capture_->Mark();
    try {
        player.Open();
        QFAIL("the clip was opened");
    } catch (const EMCIDeviceError& e) {
        QCOMPARE(e.Message(), message);
    }
    QVERIFY(Peak(capture_->Listen(200)) < 100);
}

void ClipFormatsTest::oneFrameClipPlays_data()
{
    // clang-format off
    QTest::addColumn<int>("rate");
    QTest::newRow("MPEG-1 44100") << 44100;
    QTest::newRow("MPEG-2 22050") << 22050;
    QTest::newRow("MPEG-2.5 8000") << 8000;
    // clang-format on
}

// The first frame of a clip, cut out whole: its samples sound, and the
// clip ends as any other.
void ClipFormatsTest::oneFrameClipPlays()
{
    QFETCH(int, rate);
    QVERIFY(Make(dir_.path(), LameTone(rate, 1, "-t --nores -b 32", "frames.mp3", 0.5, 1000)));
    QFile frames(dir_.filePath("frames.mp3"));
    QVERIFY(frames.open(QIODevice::ReadOnly));
    const QByteArray bytes = frames.readAll();
    // A frame from the middle, past lame's start-up delay; with no bit
    // reservoir it needs nothing of the frames before it.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    int at = 0;
    MpegHeader frame;
    for (int i = 0; i < 5; ++i) {
        QVERIFY(at + 4 <= bytes.size() && ParseMpegHeader(data + at, frame));
        at += i < 4 ? frame.length : 0;
    }
    QFile one(dir_.filePath("one.mp3"));
    QVERIFY(one.open(QIODevice::WriteOnly));
    one.write(bytes.mid(at, frame.length));
    one.close();
    std::vector<qint16> heard;
    try {
        heard = PlayWhole("one.mp3", 0.1);
    } catch (const EMCIDeviceError& e) {
        QFAIL(qPrintable(e.Message()));
    }
    const double frameSeconds = (rate == 44100 ? 1152.0 : 576.0) / rate;
    QVERIFY2(LoudSeconds(heard) > frameSeconds / 2 && LoudSeconds(heard) < frameSeconds + 0.01,
             qPrintable(QString("%1 s heard of a %2 s frame").arg(LoudSeconds(heard)).arg(frameSeconds)));
    QVERIFY(Peak(heard) < kLoudest);
}

void ClipFormatsTest::changedStreamStopsAtTheChange_data()
{
    // clang-format off
    QTest::addColumn<QString>("command");
    // A stream spliced from two: only its first part sounds.
    QTest::newRow("rate changes") << LameTone(22050, 1, "-t -b 64", "a.mp3") + " && " +
                                         LameTone(44100, 1, "-t -b 128", "b.mp3") + " && cat a.mp3 b.mp3 > clip.mp3";
    QTest::newRow("channels change") << LameTone(22050, 1, "-t -b 64", "a.mp3") + " && " +
                                            LameTone(22050, 2, "-t -b 64", "b.mp3") + " && cat a.mp3 b.mp3 > clip.mp3";
    QTest::newRow("layer changes") << FfmpegTone(32000, 1, "-c:a mp2 -b:a 128k", "-f mp2 a.mp3") + " && " +
                                          LameTone(32000, 1, "-t -b 128", "b.mp3") + " && cat a.mp3 b.mp3 > clip.mp3";
    // clang-format on
}

void ClipFormatsTest::changedStreamStopsAtTheChange()
{
    QFETCH(QString, command);
    QVERIFY(Make(dir_.path(), command));
    const auto heard = PlayWhole("clip.mp3", 2);
    const QString what = QString("%1 s heard, peak %2").arg(LoudSeconds(heard)).arg(Peak(heard));
    QVERIFY2(std::abs(LoudSeconds(heard) - 1) < 0.06, qPrintable(what));
    QVERIFY2(Peak(heard) < kLoudest, qPrintable(what));
}

// Rewritten on disk while it sounds, a clip plays its old content or stops
// where the decoder reaches the change: never a burst of the new bytes
// misread.
void ClipFormatsTest::clipOverwrittenWhileSounding()
{
    QVERIFY(Make(dir_.path(), LameTone(22050, 1, "-b 64", "long.mp3", 8)));
    for (const QString& replacement :
         {QString("head -c 200000 /dev/urandom"), SoxTone(22050, 1, "-b 16", "-t wav -", 8)}) {
        TMediaPlayer player(form_, std::make_unique<ChannelPlayback>(audio_));
        player.FileName = "long.mp3";
        player.Open();
        capture_->Mark();
        player.Play();
        QTest::qWait(300);
        // In place: the same file, its bytes replaced.
        QVERIFY(Make(dir_.path(), "cp long.mp3 saved.mp3 && " + replacement + " > new && cat new > long.mp3"));
        QTRY_COMPARE_WITH_TIMEOUT(player.Notifications(), 1, 12000);
        const auto heard = capture_->Listen(100);
        const ToneSpectrum tone = AnalyseTone(heard, kDeviceRate);
        const QString what = QString("%1 s heard, peak %2, next strongest %3 dB")
                                 .arg(LoudSeconds(heard))
                                 .arg(Peak(heard))
                                 .arg(tone.spurDb);
        qInfo().noquote() << replacement.left(12) << what;
        QVERIFY2(Peak(heard) < kLoudest, qPrintable(what));
        QVERIFY2(tone.spurDb < kCleanDb, qPrintable(what));
        QVERIFY(Make(dir_.path(), "mv saved.mp3 long.mp3"));
    }
}

LEARN3A_UNIT_TEST_MAIN(ClipFormatsTest)

#include "test_clip_formats.moc"
