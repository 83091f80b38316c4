// Clip playback through SDL's disk audio driver: what was written to the
// "device" shows which clip sounded, and when.

#include "UnitTestMain.h"

#include "AudioCapture.h"
#include "base/Exceptions.h"
#include "media/AudioDevice.h"
#include "media/ChannelPlayback.h"
#include "ui/ControlFactory.h"
#include "ui/Form.h"
#include "ui/MediaPlayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
constexpr double kLow = 440;    // tone of clip "low.mp3"
constexpr double kHigh = 1200;  // tone of clip "high.mp3"
constexpr double kHeard = 0.05;
constexpr double kNoteSeconds = 2;  // clips "note-220.wav" and "note-440.wav"

bool Hears(const std::vector<qint16>& s, double hz) { return ToneLevel(s, hz) > kHeard; }

// A note with overtones, as an instrument or a held vowel has them: the
// fundamental and its multiples below `topHz` at falling strength, as a
// 16-bit stereo WAV recording at the device's rate.
QByteArray NoteWav(double f0, double topHz, double seconds)
{
    constexpr int kRate = 44100;
    const auto frames = quint32(seconds * kRate);
    QByteArray wav;
    auto put32 = [&wav](quint32 v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&wav](quint16 v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    wav.append("RIFF");
    put32(36 + frames * 4);
    wav.append("WAVEfmt ");
    put32(16);
    put16(1);  // PCM
    put16(2);
    put32(kRate);
    put32(kRate * 4);
    put16(4);
    put16(16);
    wav.append("data");
    put32(frames * 4);
    for (quint32 i = 0; i < frames; ++i) {
        double v = 0;
        for (int k = 1; k * f0 < topHz; ++k)
            v += std::sin(2 * M_PI * f0 * k * i / kRate) / k;
        const auto sample = qint16(8000 * v);
        put16(quint16(sample));
        put16(quint16(sample));
    }
    return wav;
}
}  // namespace

class MediaTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void playSounds();
    void openSilencesThePreviousClip();
    void twoPlayersSoundTogether();
    void destructionStopsTheClip();
    void endOfClipIsNotified();
    void wholeClipSoundsWithoutGaps_data();
    void wholeClipSoundsWithoutGaps();
    void slowedClipKeepsItsPitchAndStaysClean_data();
    void slowedClipKeepsItsPitchAndStaysClean();
    void slowDecoderMakesOneGap();
    void nextOpenStopsTheDecoderPromptly();
    void playRacingAnEndAlreadyPosted();
    void badClipsRaiseAndThePlayerStaysUsable_data();
    void badClipsRaiseAndThePlayerStaysUsable();
    void playWithoutOpen();
    void noAudioDevice();
    void layoutKindWithoutProgram();

private:
    std::unique_ptr<TMediaPlayer> NewPlayer(DecodePace pace = {})
    {
        return std::make_unique<TMediaPlayer>(form_, std::make_unique<ChannelPlayback>(audio_, pace));
    }
    AudioDevice audio_;
    QTemporaryDir dir_;
    QString oldCurrent_;
    TForm form_;
    std::unique_ptr<AudioCapture> capture_;
};

// Under an emulator (qemu-user, LEARN3A_EMULATED set) the processor runs many
// times slower than the machine it stands for: a test of keeping pace with
// the sound itself says nothing there.
#define SkipWhereEmulated()                                                                    \
    do {                                                                                       \
        if (qEnvironmentVariableIsSet("LEARN3A_EMULATED"))                                     \
            QSKIP("keeping pace with the sound needs a real processor; this one is emulated"); \
    } while (false)

void MediaTest::initTestCase()
{
    oldCurrent_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_.path()));
    auto write = [](const char* name, const QByteArray& bytes) {
        QFile file(QString::fromLatin1(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("low.mp3", MakeToneMp3(kLow, 3));
    write("high.mp3", MakeToneMp3(kHigh, 3));
    write("short.mp3", MakeToneMp3(kLow, 0.2));
    write("tagged.mp3", MakeToneMp3(kLow, 3, 22050, Mp3Tag::Length));
    write("untagged.mp3", MakeToneMp3(kLow, 3, 22050, Mp3Tag::None));
    // Longer than what is decoded ahead, so playing it again decodes it again.
    write("long.mp3", MakeToneMp3(kLow, ClipStream::kAheadSeconds + 1.5, 22050, Mp3Tag::Length));
    write("passage.mp3", MakeToneMp3(kHigh, 30, 22050, Mp3Tag::Length));
    write("note-220.wav", NoteWav(220, 1900, kNoteSeconds));  // eight partials
    write("note-440.wav", NoteWav(440, 5000, kNoteSeconds));
    write("garbage.mp3", QByteArray("this is a text file, not a clip\n").repeated(200));
    write("empty.mp3", QByteArray());
    QVERIFY(QFile("low.mp3").size() > 1000);
    capture_ = std::make_unique<AudioCapture>(qEnvironmentVariable("SDL_DISKAUDIOFILE"));
}

void MediaTest::cleanupTestCase() { QDir::setCurrent(oldCurrent_); }

void MediaTest::playSounds()
{
    auto player = NewPlayer();
    player->FileName = "low.mp3";
    player->Open();
    capture_->Mark();
    player->Play();
    const auto heard = capture_->Listen(400);
    QVERIFY(Hears(heard, kLow));
    QVERIFY(!Hears(heard, kHigh));
}

void MediaTest::openSilencesThePreviousClip()
{
    auto player = NewPlayer();
    player->FileName = "low.mp3";
    player->Open();
    player->Play();
    QTest::qWait(200);
    player->FileName = "high.mp3";  // naming alone changes nothing
    QVERIFY(player->Sounding());
    player->Open();
    QVERIFY(!player->Sounding());
    QTest::qWait(100);
    capture_->Mark();
    QVERIFY(Peak(capture_->Listen(200)) < 200);
    capture_->Mark();
    player->Play();
    const auto heard = capture_->Listen(400);
    QVERIFY(Hears(heard, kHigh) && !Hears(heard, kLow));
}

void MediaTest::twoPlayersSoundTogether()
{
    auto words = NewPlayer();
    auto texts = NewPlayer();
    words->FileName = "low.mp3";
    texts->FileName = "high.mp3";
    words->Open();
    words->Play();
    texts->Open();
    texts->Play();
    QTest::qWait(100);
    capture_->Mark();
    const auto heard = capture_->Listen(400);
    QVERIFY(Hears(heard, kLow) && Hears(heard, kHigh));
}

void MediaTest::destructionStopsTheClip()
{
    auto player = NewPlayer();
    player->FileName = "low.mp3";
    player->Open();
    player->Play();
    QTest::qWait(200);
    player.reset();
    QTest::qWait(100);
    capture_->Mark();
    QVERIFY(Peak(capture_->Listen(300)) < 200);
}

void MediaTest::endOfClipIsNotified()
{
    auto player = NewPlayer();
    player->FileName = "short.mp3";
    player->Open();
    player->Play();
    QTRY_COMPARE_WITH_TIMEOUT(player->Notifications(), 1, 3000);
    QVERIFY(player->IsOpen() && !player->Sounding());
    // The next open and play work as usual.
    player->Open();
    capture_->Mark();
    player->Play();
    QVERIFY(Hears(capture_->Listen(150), kLow));
}

namespace {
// Where sound is heard: from the first to the last loud sample, the quiet
// stretches between them longer than 10 ms, and the sound without them.
struct Heard {
    double seconds = 0;     // first to last loud sample
    int gaps = 0;           // quiet stretches over 10 ms inside that
    double gapSeconds = 0;  // their total length
};

Heard Measure(const std::vector<qint16>& samples)
{
    Heard heard;
    int first = -1, last = -1, quiet = 0;
    for (int i = 0; i < int(samples.size()); ++i) {
        if (std::abs(samples[i]) > 200) {
            if (first < 0)
                first = i;
            else if (quiet > 441) {
                ++heard.gaps;
                heard.gapSeconds += quiet / 44100.0;
            }
            last = i;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    heard.seconds = first < 0 ? 0 : (last - first) / 44100.0;
    return heard;
}
}  // namespace

// The clip is decoded while it plays: every part of it must still be heard,
// in one piece, and again from its beginning on the next play, whether its
// start is still held (a short clip) or must be decoded again (a long one),
// and whether or not the file tells its length.
void MediaTest::wholeClipSoundsWithoutGaps_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("seconds");
    QTest::newRow("length tag") << "tagged.mp3" << 3.0;
    QTest::newRow("no length tag") << "untagged.mp3" << 3.0;
    QTest::newRow("longer than decoded ahead") << "long.mp3" << ClipStream::kAheadSeconds + 1.5;
    // clang-format on
}

void MediaTest::wholeClipSoundsWithoutGaps()
{
    QFETCH(QString, name);
    QFETCH(double, seconds);
    auto player = NewPlayer();
    player->FileName = name;
    player->Open();
    QTest::qWait(100);  // what earlier tests left in the device's buffers is written out
    for (int round = 1; round <= 2; ++round) {
        capture_->Mark();
        QElapsedTimer clock;
        clock.start();
        player->Play();
        QTRY_COMPARE_WITH_TIMEOUT(player->Notifications(), round, int(seconds * 1000) + 3000);
        QVERIFY2(clock.elapsed() > seconds * 1000 - 200, "the end came before the clip's end");
        const Heard heard = Measure(capture_->Listen(100));
        QVERIFY2(std::abs(heard.seconds - seconds) < 0.1, qPrintable(QString::number(heard.seconds)));
        QCOMPARE(heard.gaps, 0);
    }
}

// F7 slows a clip at its own pitch: a note lasts 1/speed as long, in one
// piece, its fundamental where it was, and what the rate changer's seams
// put between the note's partials stays within 3 dB of what sox's `tempo`
// puts there on the same note.
void MediaTest::slowedClipKeepsItsPitchAndStaysClean_data()
{
    // clang-format off
    QTest::addColumn<double>("f0");
    QTest::addColumn<double>("speed");
    QTest::newRow("220 Hz at 0.75") << 220.0 << 0.75;
    QTest::newRow("220 Hz at 0.5")  << 220.0 << 0.5;
    QTest::newRow("440 Hz at 0.75") << 440.0 << 0.75;
    QTest::newRow("440 Hz at 0.5")  << 440.0 << 0.5;
    // clang-format on
}

void MediaTest::slowedClipKeepsItsPitchAndStaysClean()
{
    SkipWhereEmulated();
    QFETCH(double, f0);
    QFETCH(double, speed);
    const QString name = QString("note-%1.wav").arg(f0);
    auto player = NewPlayer();
    player->FileName = name;
    player->Speed = speed;
    player->Open();
    QTest::qWait(100);  // what earlier tests left in the device's buffers is written out
    capture_->Mark();
    player->Play();
    QTRY_COMPARE_WITH_TIMEOUT(player->Notifications(), 1, int(kNoteSeconds / speed * 1000) + 3000);
    const auto heard = capture_->Listen(100);
    const Heard span = Measure(heard);
    QVERIFY2(std::abs(span.seconds - kNoteSeconds / speed) < 0.1, qPrintable(QString::number(span.seconds)));
    QCOMPARE(span.gaps, 0);
    QVERIFY2(std::abs(AnalyseTone(heard).hz - f0) < 2, qPrintable(QString::number(AnalyseTone(heard).hz)));

    QProcess sox;
    sox.start("sox",
              {name, "-t", "raw", "-e", "signed", "-b", "16", "-", "remix", "1", "tempo", QString::number(speed)});
    QVERIFY(sox.waitForFinished(30000));
    const QByteArray bytes = sox.readAllStandardOutput();
    std::vector<qint16> bySox(size_t(bytes.size()) / 2);
    std::memcpy(bySox.data(), bytes.constData(), bySox.size() * 2);
    const double noise = NoiseBetweenHarmonics(heard, f0), soxNoise = NoiseBetweenHarmonics(bySox, f0);
    QVERIFY2(noise < soxNoise + 3,
             qPrintable(QString("%1 dB between the partials, sox's tempo %2 dB").arg(noise).arg(soxNoise)));
}

// A decoder slower than playback (here half as fast) falls behind once: the
// clip waits until its rest is decoded, then plays on. Nothing is lost.
void MediaTest::slowDecoderMakesOneGap()
{
    auto player = NewPlayer({0.5});
    player->FileName = "tagged.mp3";
    player->Open();
    QTest::qWait(100);
    capture_->Mark();
    player->Play();
    QTRY_COMPARE_WITH_TIMEOUT(player->Notifications(), 1, 15000);
    const Heard heard = Measure(capture_->Listen(100));
    QVERIFY2(heard.gaps <= 1, qPrintable(QString::number(heard.gaps)));
    QVERIFY2(std::abs(heard.seconds - heard.gapSeconds - 3.0) < 0.1,
             qPrintable(QString("%1 s heard, %2 s of gap").arg(heard.seconds).arg(heard.gapSeconds)));
}

// The next open stops a decoder that is in the middle of a long clip within
// one device period, and only the new clip sounds.
void MediaTest::nextOpenStopsTheDecoderPromptly()
{
    SkipWhereEmulated();
    auto player = NewPlayer({2});  // so it is surely still decoding
    player->FileName = "passage.mp3";
    player->Open();
    player->Play();
    QTest::qWait(500);
    const double periodMs = 1000.0 * audio_.BufferFrames() / audio_.Rate();
    player->FileName = "low.mp3";
    QElapsedTimer clock;
    clock.start();
    player->Open();
    const double openMs = clock.nsecsElapsed() / 1e6;
#ifndef LEARN3A_THREAD_SANITIZER  // there every thread start and lock costs many times over
    QVERIFY2(openMs < periodMs, qPrintable(QString("the next open took %1 ms").arg(openMs)));
#endif
    capture_->Mark();
    player->Play();
    const auto heard = capture_->Listen(300);
    QVERIFY(Hears(heard, kLow));
    QVERIFY(!Hears(heard, kHigh));
}

// The audio thread has said a clip was given whole, and before this thread
// has taken the notice the clip is played again: the stale notice must not
// stop the new play, which sounds whole.
void MediaTest::playRacingAnEndAlreadyPosted()
{
    auto player = NewPlayer();
    player->FileName = "short.mp3";  // 0.2 s
    player->Open();
    player->Play();
    QThread::msleep(700);         // the end is posted meanwhile; no event is handled
    QVERIFY(player->Sounding());  // not halted yet: the notice waits
    capture_->Mark();
    player->Play();
    const Heard heard = Measure(capture_->Listen(600));
    QVERIFY2(std::abs(heard.seconds - 0.2) < 0.05, qPrintable(QString::number(heard.seconds)));
    QTRY_VERIFY(!player->Sounding());  // this play's own end halts it
}

void MediaTest::badClipsRaiseAndThePlayerStaysUsable_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "1-1-1.mp3" << "The clip file 1-1-1.mp3 cannot be found";
    QTest::newRow("garbage") << "garbage.mp3" << "The clip file garbage.mp3 is neither an MP3 nor a WAV recording";
    QTest::newRow("empty") << "empty.mp3" << "The clip file empty.mp3 is neither an MP3 nor a WAV recording";
    // clang-format on
}

void MediaTest::badClipsRaiseAndThePlayerStaysUsable()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    auto player = NewPlayer();
    player->FileName = "low.mp3";
    player->Open();
    player->Play();
    player->FileName = name;
    try {
        player->Open();
        QFAIL("no EMCIDeviceError");
    } catch (const EMCIDeviceError& e) {
        QVERIFY2(e.Message().startsWith(message), qPrintable(e.Message()));
    }
    // The clip that was playing was closed by the failed open.
    QVERIFY(!player->IsOpen() && !player->Sounding());
    QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, player->Play());
    player->FileName = "high.mp3";
    player->Open();
    capture_->Mark();
    player->Play();
    QVERIFY(Hears(capture_->Listen(300), kHigh));
}

void MediaTest::playWithoutOpen()
{
    auto player = NewPlayer();
    try {
        player->Play();
        QFAIL("played without a clip");
    } catch (const EMCIDeviceError& e) {
        QCOMPARE(e.Message(), QStringLiteral("No MCI device open"));
    }
}

// On a machine without sound every open raises, every time, and nothing hangs.
void MediaTest::noAudioDevice()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SDL_AUDIODRIVER", "no-such-driver");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--no-device", dir_.filePath("low.mp3")});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitCode(), 0);
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    QCOMPARE(out.count("EMCIDeviceError: No audio device is available"), 2);
}

// A layout naming the clip player builds it like any other kind, even in a
// screen made without the program around it; there it has no sound to give.
void MediaTest::layoutKindWithoutProgram()
{
    std::unique_ptr<TComponent> made = CreateComponent(QStringLiteral("TMediaPlayer"), form_);
    auto* player = dynamic_cast<TMediaPlayer*>(made.get());
    QVERIFY(player);
    QVERIFY(!player->Playback());
    player->FileName = QStringLiteral("low.mp3");
    try {
        player->Open();
        QFAIL("opened with no audio device");
    } catch (const EMCIDeviceError& e) {
        QCOMPARE(e.Message(), QStringLiteral("No audio device is available"));
    }
    QVERIFY(!player->IsOpen());
    QVERIFY(!player->Sounding());
    player->Close();
}

namespace {
int OpenWithoutDevice(int argc, char** argv)
{
    QApplication platform(argc, argv);
    AudioDevice audio;
    TForm form;
    TMediaPlayer player(form, std::make_unique<ChannelPlayback>(audio));
    player.FileName = QString::fromLocal8Bit(argv[2]);
    for (int i = 0; i < 2; ++i) {
        try {
            player.Open();
            std::printf("opened\n");
        } catch (const EMCIDeviceError& e) {
            std::printf("EMCIDeviceError: %s\n", e.what());
        }
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--no-device") == 0)
        return OpenWithoutDevice(argc, argv);
    QApplication platform(argc, argv);
    MediaTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_media.moc"
