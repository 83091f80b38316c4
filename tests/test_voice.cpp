// 跟读's pieces without a screen: the pitch and loudness traced from voices
// made by other tools (sox tones and glides, espeak-ng speech), and the
// microphone heard through SDL's disk driver, whose capture reads a file.
#include "media/AudioDevice.h"
#include "media/VoiceRecorder.h"
#include "media/VoiceTrace.h"
#include "base/Exceptions.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

namespace {
constexpr int kRate = 44100;

// Mono 16-bit samples at kRate from a shell command writing raw samples to
// stdout.
std::vector<int16_t> Made(const QString& command)
{
    QProcess shell;
    shell.start(QStringLiteral("bash"), {"-c", "set -e -o pipefail; " + command});
    if (!shell.waitForFinished(60000) || shell.exitCode() != 0) {
        qWarning().noquote() << command << shell.readAllStandardError();
        return {};
    }
    const QByteArray bytes = shell.readAllStandardOutput();
    std::vector<int16_t> samples(size_t(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}
QString ToRaw() { return QStringLiteral(" -t raw -r %1 -c 1 -b 16 -e signed -").arg(kRate); }

std::vector<float> Voiced(const VoiceTrace& trace)
{
    std::vector<float> hz;
    std::copy_if(trace.pitch.begin(), trace.pitch.end(), std::back_inserter(hz), [](float f) { return f > 0; });
    return hz;
}
float Median(std::vector<float> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}
}  // namespace

class VoiceTest : public QObject {
    Q_OBJECT
private slots:
    void pitchOfVoices_data();
    void pitchOfVoices();
    void silenceHasNoPitch();
    void microphoneHeard();
    void noMicrophone();
};

void VoiceTest::pitchOfVoices_data()
{
    // clang-format off
    QTest::addColumn<QString>("command");
    QTest::addColumn<float>("low");   // the median pitch lies in [low, high]
    QTest::addColumn<float>("high");
    QTest::addColumn<double>("voicedShare");  // of the hops that are not silent, at least
    QTest::newRow("man's pitch, 120 Hz tone") << "sox -n" + ToRaw() + " synth 1 sine 120 vol 0.5" << 116.f << 124.f << 0.9;
    QTest::newRow("child's pitch, 330 Hz tone") << "sox -n" + ToRaw() + " synth 1 sine 330 vol 0.5" << 320.f << 340.f << 0.9;
    QTest::newRow("a voice's harmonics (sawtooth, 200 Hz)")
        << "sox -n" + ToRaw() + " synth 1 sawtooth 200 vol 0.3" << 194.f << 206.f << 0.9;
    QTest::newRow("a glide 200 to 300 Hz, quiet") << "sox -n" + ToRaw() + " synth 1 sine 200:300 vol 0.05" << 230.f << 270.f << 0.9;
    QTest::newRow("speech, espeak-ng at 22.05 kHz, resampled")
        << "espeak-ng --stdout 'hello, my name is Tom' | sox -t wav -" + ToRaw() << 70.f << 200.f << 0.3;
    // clang-format on
}

void VoiceTest::pitchOfVoices()
{
    QFETCH(QString, command);
    QFETCH(float, low);
    QFETCH(float, high);
    QFETCH(double, voicedShare);
    const std::vector<int16_t> voice = Made(command);
    QVERIFY(!voice.empty());
    const VoiceTrace trace = TraceVoice(voice, kRate);
    QVERIFY2(trace.pitchKnown, "aubio was not found");
    QCOMPARE(trace.level.size(), voice.size() / 441);
    const auto sounding = std::count_if(trace.level.begin(), trace.level.end(), [](float l) { return l > 0.005f; });
    const std::vector<float> voiced = Voiced(trace);
    const float median = Median(voiced);
    QVERIFY2(median >= low && median <= high, qPrintable(QString("median pitch %1 Hz").arg(median)));
    QVERIFY2(double(voiced.size()) >= voicedShare * double(sounding),
             qPrintable(QString("%1 of %2 sounding hops voiced").arg(voiced.size()).arg(sounding)));
}

void VoiceTest::silenceHasNoPitch()
{
    const VoiceTrace trace = TraceVoice(std::vector<int16_t>(kRate, 0), kRate);
    QCOMPARE(trace.level.size(), size_t(100));
    QVERIFY(Voiced(trace).empty());
    QCOMPARE(*std::max_element(trace.level.begin(), trace.level.end()), 0.f);
    QVERIFY(TraceVoice({}, kRate).level.empty());
}

// The disk driver's capture reads SDL_DISKAUDIOFILEIN, set for this test
// before the device opens: what is recorded is that file, sample for sample.
void VoiceTest::microphoneHeard()
{
    QTemporaryDir dir;
    const QString heard = dir.filePath("voice.raw");
    const std::vector<int16_t> voice = Made("sox -n" + ToRaw() + " synth 1 sine 250:400 vol 0.5");
    QFile file(heard);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(voice.data()), qint64(voice.size() * 2));
    file.close();
    qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(heard));

    AudioDevice audio;
    VoiceRecorder recorder(audio);
    recorder.Open();
    recorder.Listen(0.5);
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.Full(), 5000);
    const std::vector<int16_t> recording = recorder.Finish();
    QCOMPARE(recording.size(), size_t(kRate / 2));
    // The microphone runs from Open on; listening takes what it gives from
    // Listen on, whole blocks of the file in their order.
    bool found = false;
    for (size_t from = 0; !found && from + recording.size() <= voice.size(); from += 1024)
        found = std::equal(recording.begin(), recording.end(), voice.begin() + long(from));
    QVERIFY(found);
    // Listened for as long as asked, as a microphone gives its sound.
    QVERIFY2(clock.elapsed() >= 400, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!recorder.IsOpen());
}

void VoiceTest::noMicrophone()
{
    qputenv("SDL_DISKAUDIOFILEIN", "/nonexistent/microphone.raw");
    AudioDevice audio;
    VoiceRecorder recorder(audio);
    try {
        recorder.Open();
        QFAIL("a microphone that is not there was opened");
    } catch (const EMCIDeviceError& e) {
        QVERIFY2(e.Message().startsWith("No microphone can be used ("), qPrintable(e.Message()));
    }
    QVERIFY(!recorder.IsOpen());
    QVERIFY(!recorder.Full());
}

QTEST_GUILESS_MAIN(VoiceTest)
#include "test_voice.moc"
