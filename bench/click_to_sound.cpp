// Click to sound: a mouse click on a word's and on a passage's hot spot to
// the first non-silent sample handed to the audio device, against one audio
// buffer period plus the decode of the clip's first MP3 frame, for clips at
// the demo's rate and at the lowest a recording has. The clips are
// tones that sound from their first sample, so the clip itself adds no
// silence. The word at 22.05 kHz is clicked again slowed to 0.75 and 0.5
// (the practice tool F7: the rate changer between decoder and device).
// Run in the content folder (build/app), whose pages are used; prints
// milliseconds and ratios.

#include "BenchAudio.h"
#include "app/Application.h"
#include "app/Platform.h"
#include "app/Startup.h"
#include "media/AudioDevice.h"
#include "screens/Unit2.h"
#include "screens/Unit3.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <SDL_mixer.h>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

struct Spot {
    const char* what;
    const char* clip;
    double seconds;
    int rate;
    TForm* form;
    TMediaPlayer* player;
    QPoint centre;
    double speed = 1;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString content = QDir::currentPath();
    ProgramPlatform platform(argv[0]);
    TApplication application(QStringLiteral("learn3a"));
    CreateScreens(application);
    TForm2* words = Form2;
    TForm3* pages = Form3;
    QTemporaryDir dir;
    for (const char* page : {"word-1.JPG", "1-1.JPG"})
        QFile::copy(content + QLatin1Char('/') + QLatin1String(page), dir.filePath(QLatin1String(page)));
    QDir::setCurrent(dir.path());

    words->Show();
    pages->Show();
    for (TComboBox* selector : {words->ComboBox1, pages->ComboBox1}) {
        selector->Pick(0);
    }
    QCoreApplication::processEvents();

    AudioDevice& audio = Application->Audio();
    audio.EnsureOpen();
    FirstSoundWatch watch;
    const double periodMs = 1000.0 * audio.BufferFrames() / audio.Rate();
    std::printf("audio buffer period: %.1f ms (%d frames at %d Hz, driver %s)\n", periodMs, audio.BufferFrames(),
                audio.Rate(), qgetenv("SDL_AUDIODRIVER").constData());

    // The first click of a session: the clip decoders' libraries are not
    // yet loaded by the click path itself. A pupil picks a unit before
    // clicking: a few hundred milliseconds after the screen is shown.
    {
        WriteToneMp3(QStringLiteral("word-1-1.mp3"), 0.8, 22050);
        QThread::msleep(300);
        QCoreApplication::processEvents();
        const double ms = watch.MsToSound(
            [&] { QTest::mouseClick(words->Surface(), Qt::LeftButton, {}, words->Image2->BoundsRect().center()); });
        std::printf("%-27s click to sound: %6.2f ms | one period %.2f ms\n", "first click of the session", ms,
                    periodMs);
        words->MediaPlayer1->Close();
    }

    const Spot spots[] = {
        {"word, 0.8 s at 22.05 kHz", "word-1-1.mp3", 0.8, 22050, words, words->MediaPlayer1,
         words->Image2->BoundsRect().center()},
        {"word, 0.8 s at 8 kHz", "word-1-2.mp3", 0.8, 8000, words, words->MediaPlayer1,
         words->Image3->BoundsRect().center()},
        {"passage, 30 s at 22.05 kHz", "1-1-1.mp3", 30, 22050, pages, pages->MediaPlayer1,
         pages->Image2->BoundsRect().center()},
        {"word, 22.05 kHz, at 0.75", "word-1-1.mp3", 0.8, 22050, words, words->MediaPlayer1,
         words->Image2->BoundsRect().center(), 0.75},
        {"word, 22.05 kHz, at 0.5", "word-1-1.mp3", 0.8, 22050, words, words->MediaPlayer1,
         words->Image2->BoundsRect().center(), 0.5},
    };
    for (const Spot& spot : spots) {
        WriteToneMp3(QString::fromLatin1(spot.clip), spot.seconds, spot.rate);
        const double frameMs = FirstFrameDecodeMs(QString::fromLatin1(spot.clip), spot.rate, 1);
        const double target = periodMs + frameMs;
        std::vector<double> ms;
        spot.player->Speed = spot.speed;
        for (int run = 0; run < 25; ++run) {
            spot.player->Close();
            // Clicks land anywhere in the device's period, as a pupil's do.
            QThread::usleep(20000 + QRandomGenerator::global()->bounded(int(periodMs * 1000)));
            ms.push_back(
                watch.MsToSound([&] { QTest::mouseClick(spot.form->Surface(), Qt::LeftButton, {}, spot.centre); }));
        }
        spot.player->Speed = 1;
        std::sort(ms.begin(), ms.end());
        const double median = ms[ms.size() / 2], worst = ms.back();
        std::printf(
            "%-27s click to sound: median %6.2f ms, worst %6.2f ms | target %.2f ms (period + first frame "
            "%.3f ms) | median/period %.2f, worst/target %.2f\n",
            spot.what, median, worst, target, frameMs, median / periodMs, worst / target);
    }
    return 0;
}
