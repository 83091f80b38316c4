// Clips of any length in bounded memory: a 60-minute MP3 (32 kbit/s mono)
// and a 30-second clip are opened and played for a while, each in its own
// process, against the same program playing a 1-second clip. Prints the
// peak resident-size growth over that baseline and the click-to-first-
// sample time of each (median of 9), against one device period plus the decode of the
// clip's first frame. Usage: bench_clip_memory CLIP_DIR (made by the build's
// bench_clips target: tone-1s.mp3, tone-30s.mp3, tone-60min.mp3).

#include "BenchAudio.h"
#include "app/Application.h"
#include "media/AudioDevice.h"
#include "ui/MediaPlayer.h"
#include "ui/Form.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <cstdio>

namespace {

long StatusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    return -1;
}

// One clip in this process: open and play it with a click's timing, let it
// play `seconds`, and print "peak-KiB click-ms target-ms".
int PlayOne(const QString& clip, int seconds)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    int argc = 1;
    char name[] = "bench_clip_memory";
    char* argv[] = {name, nullptr};
    QApplication platform(argc, argv);
    TApplication application(QStringLiteral("learn3a"));
    TForm form;
    TMediaPlayer player(form);
    AudioDevice& audio = Application->Audio();
    audio.EnsureOpen();
    const double periodMs = 1000.0 * audio.BufferFrames() / audio.Rate();
    const double targetMs = periodMs + FirstFrameDecodeMs(clip, audio.Rate(), audio.Channels());
    const double leadingMs = LeadingSilenceMs(clip, audio.Rate(), audio.Channels());
    FirstSoundWatch watch;
    // The median of 9 clicks, landing anywhere in the device's period as a
    // pupil's do; the last one plays on.
    std::vector<double> clicks;
    for (int run = 0; run < 9; ++run) {
        player.Close();
        QThread::usleep(20000 + QRandomGenerator::global()->bounded(int(periodMs * 1000)));
        clicks.push_back(watch.MsToSound([&] {
            player.FileName = clip;
            player.Open();
            player.Play();
        }));
    }
    std::sort(clicks.begin(), clicks.end());
    // Timed to the clip's first loud sample; its own silence before that is
    // not the player's.
    const double clickMs = clicks[clicks.size() / 2] - leadingMs;
    QTest::qWait(seconds * 1000);
    std::printf("%ld %.2f %.2f\n", StatusKiB("VmHWM:"), clickMs, targetMs);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--play") == 0)
        return PlayOne(QString::fromLocal8Bit(argv[2]), atoi(argv[3]));
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_clip_memory CLIP_DIR\n");
        return 2;
    }
    QCoreApplication runner(argc, argv);
    const QDir clips(QString::fromLocal8Bit(argv[1]));
    // Long enough for a decoder that is not held back to have decoded the
    // whole hour (it decodes some hundred times faster than real time).
    const int seconds = 12;
    struct Row {
        const char* what;
        const char* file;
        long peakKiB = 0;
        double clickMs = 0, targetMs = 0;
    } rows[] = {{"1-second clip (baseline)", "tone-1s.mp3"},
                {"30-second clip", "tone-30s.mp3"},
                {"60-minute clip, 32 kbit/s mono", "tone-60min.mp3"}};
    for (Row& row : rows) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--play", clips.filePath(QLatin1String(row.file)), QString::number(seconds)});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            std::fprintf(stderr, "bench_clip_memory: the run for %s failed\n", row.file);
            return 1;
        }
        std::sscanf(child.readAllStandardOutput().constData(), "%ld %lf %lf", &row.peakKiB, &row.clickMs,
                    &row.targetMs);
    }
    std::printf("each clip opened with a click's timing and played %d s, in a process of its own\n", seconds);
    for (const Row& row : rows) {
        std::printf(
            "%-32s peak resident %7.1f MiB, growth over the baseline %6.2f MiB (target 8) | click to sound "
            "%6.2f ms, bound %5.2f ms (one period + first frame), ratio %.2f\n",
            row.what, row.peakKiB / 1024.0, (row.peakKiB - rows[0].peakKiB) / 1024.0, row.clickMs, row.targetMs,
            row.clickMs / row.targetMs);
    }
    return 0;
}
