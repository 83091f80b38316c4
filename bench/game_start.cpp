// "游戏一" to the game's first frame in the games screen, on the first show
// (reached from the home screen, the pointer coming onto 边玩边学 300 ms
// before its click, or, "cold", with the click) and once the screen has been
// shown before (the frame seen in an X screenshot of the game area); then,
// with the demo game playing, the memory of the program and its helper
// processes and the processor time they take while the game is idle, shown
// and hidden. One line a measurement:
//   first-show[-cold] MS | first-show[-cold]-from-click MS | shown-before MS
//   memory-WHEN RSS-KiB TREE-PSS-KiB PROCESSES
//   cpu-idle PERCENT | cpu-hidden PERCENT   (of one core)
// Usage: bench_game_start RED.swf BLUE.swf DEMO.swf [PRESS-DELAY-MS | idle | cold]
// ("idle": the first show, then the demo game's processor time, idle and
// then hidden, for runs in turns with the baseline's)

#include "app/Application.h"
#include "app/Platform.h"
#include "app/Startup.h"
#include "screens/Unit1.h"
#include "screens/Unit4.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <unistd.h>

namespace {

// How long before the click the pointer comes onto 边玩边学.
constexpr int kLeadMs = 300;

QList<QByteArray> StatFields(long pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    // After the command name in parentheses: state, parent, ... (field 3 on).
    return stat.readAll().split(')').last().trimmed().split(' ');
}

// This process and every process it started (the web engine's helpers).
std::set<long> ProcessTree()
{
    std::map<long, long> parentOf;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const long pid = entry.toLong(&number);
        if (number)
            parentOf[pid] = StatFields(pid).value(1).toLong();
    }
    std::set<long> tree{long(getpid())};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [pid, parent] : parentOf)
            if (tree.count(parent) && tree.insert(pid).second)
                grew = true;
    }
    return tree;
}

long Field(const QString& file, const QByteArray& name)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toLong();
    return 0;
}

// Proportional set sizes are summed, so libraries the processes share are
// counted once.
void PrintMemory(const char* when)
{
    const std::set<long> tree = ProcessTree();
    long pss = 0;
    for (long pid : tree)
        pss += Field(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Pss:");
    std::printf("memory-%s %ld %ld %zu\n", when, Field(QStringLiteral("/proc/self/status"), "VmRSS:"), pss,
                tree.size());
}

// Runs the event loop for `ms`, as the program's own would: QTest::qWait
// wakes every 10 ms, which would be counted against the program.
void RunFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Percent of one core the process tree takes over `seconds`, the event loop running.
double CpuPercent(int seconds)
{
    const auto ticks = [] {
        long sum = 0;
        for (long pid : ProcessTree()) {
            const QList<QByteArray> f = StatFields(pid);
            sum += f.value(11).toLong() + f.value(12).toLong();  // utime, stime
        }
        return sum;
    };
    const long before = ticks();
    RunFor(seconds * 1000);
    return 100.0 * double(ticks() - before) / double(sysconf(_SC_CLK_TCK)) / seconds;
}

QColor AreaColour(TForm4& f)
{
    const QPoint centre = f.Surface()->mapToGlobal(f.ShockwaveFlash1->BoundsRect().center());
    return QGuiApplication::primaryScreen()->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage().pixelColor(0, 0);
}

void PutGame(const QString& movie)
{
    const QString game = QCoreApplication::applicationDirPath() + QStringLiteral("/game2.swf");
    QFile::remove(game);
    QFile::copy(movie, game);
}

double PressToFrame(TForm4& f, const QString& movie, QColor colour)
{
    PutGame(movie);
    QElapsedTimer t;
    t.start();
    f.BitBtn1->Button()->click();
    while (t.elapsed() < 60000) {
        QTest::qWait(5);
        const QColor c = AreaColour(f);
        if (qAbs(c.red() - colour.red()) < 6 && qAbs(c.green() - colour.green()) < 6 &&
            qAbs(c.blue() - colour.blue()) < 6)
            return t.nsecsElapsed() / 1e6;
    }
    return -1;
}

// The pupil on the home screen moves the pointer onto 边玩边学 and clicks it
// `leadMs` later (0: the pointer arrives with the click); "游戏一" is pressed
// as soon as the games screen is exposed. Prints that press to the first
// frame, and the click on 边玩边学 to the first frame.
bool FirstShowFromHome(TForm4& games, const QString& movie, int leadMs, const char* name)
{
    QPushButton* button = Form1->BitBtn3->Button();
    QTest::mouseMove(button);
    if (leadMs > 0)
        RunFor(leadMs);
    QElapsedTimer sinceClick;
    sinceClick.start();
    QTest::mouseClick(button, Qt::LeftButton);
    if (!QTest::qWaitForWindowExposed(&games))
        return false;
    const double pressed = sinceClick.nsecsElapsed() / 1e6;
    const double toFrame = PressToFrame(games, movie, QColor(0xC0, 0x20, 0x20));
    std::printf("%s %.1f\n", name, toFrame);
    std::printf("%s-from-click %.1f\n", name, pressed + toFrame);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // With a delay, only the first show is measured, the press coming that
    // many milliseconds after the screen is shown, as a pupil's would.
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: bench_game_start RED.swf BLUE.swf DEMO.swf [PRESS-DELAY-MS | idle | cold]\n");
        return 2;
    }
    const QByteArray mode = argc == 5 ? QByteArray(argv[4]) : QByteArray();
    const bool idleOnly = mode == "idle";
    const bool cold = mode == "cold";
    const int pressDelay = !mode.isEmpty() && !idleOnly && !cold ? std::atoi(argv[4]) : 0;
    ProgramPlatform platform(argv[0]);
    TApplication application(QStringLiteral("learn3a"));
    CreateScreens(application);
    Form1->Show();
    if (!QTest::qWaitForWindowExposed(Form1))
        return 1;
    RunFor(500);
    PrintMemory("before");  // the web engine is loaded as the pupil heads for the games screen
    TForm4& games = *Form4;
    if (cold || idleOnly || pressDelay == 0) {
        // The pointer crosses 边玩边学 a few hundred milliseconds before the click.
        if (!FirstShowFromHome(games, argv[1], cold ? 0 : kLeadMs, cold ? "first-show-cold" : "first-show"))
            return 1;
        if (cold)
            return 0;
    }
    if (idleOnly) {
        PutGame(argv[3]);
        games.BitBtn1->Button()->click();
        RunFor(5000);
        PrintMemory("game");
        std::fflush(stdout);
        std::printf("cpu-idle %.1f\n", CpuPercent(20));
        games.hide();
        RunFor(2000);
        std::printf("cpu-hidden %.1f\n", CpuPercent(20));
        return 0;
    }
    if (pressDelay > 0) {
        games.Show();
        if (!QTest::qWaitForWindowExposed(&games))
            return 1;
        QTest::qWait(pressDelay);
        std::printf("first-show-after-%d %.1f\n", pressDelay, PressToFrame(games, argv[1], QColor(0xC0, 0x20, 0x20)));
        return 0;
    }
    for (int run = 0; run < 5; ++run) {
        games.hide();
        games.Show();
        QTest::qWait(200);
        const bool blue = run % 2 == 0;
        std::printf("shown-before %.1f\n", PressToFrame(games, argv[blue ? 2 : 1],
                                                        blue ? QColor(0x20, 0x40, 0xC0) : QColor(0xC0, 0x20, 0x20)));
    }
    std::fflush(stdout);

    // The demo game, idle: shown, then hidden (it keeps running).
    PutGame(argv[3]);
    games.BitBtn1->Button()->click();
    RunFor(5000);
    PrintMemory("game");
    std::printf("cpu-idle %.1f\n", CpuPercent(20));
    games.hide();
    RunFor(2000);
    std::printf("cpu-hidden %.1f\n", CpuPercent(20));
    std::fflush(stdout);
    return 0;
}
