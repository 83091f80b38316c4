#pragma once
// Shared by the start-up benchmarks (Qt Widgets only): the time since the
// kernel started this process, and a watch for a widget's first paint.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

// Milliseconds since this process was started. The launcher's clock just
// before it started us (BENCH_STARTED_AT, seconds since the epoch, as bash's
// EPOCHREALTIME gives it) is used when given: the kernel's own start time
// counts in 10 ms clock ticks, as coarse as a third of what is measured.
inline double SinceProcessStart()
{
    timespec now{};
    bool given = false;
    const double startedAt = qEnvironmentVariable("BENCH_STARTED_AT").toDouble(&given);
    if (given) {
        clock_gettime(CLOCK_REALTIME, &now);
        return (now.tv_sec - startedAt + now.tv_nsec / 1e9) * 1000;
    }
    QFile stat(QStringLiteral("/proc/self/stat"));
    stat.open(QIODevice::ReadOnly);
    const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
    const double startTicks = fields.value(19).toDouble();  // field 22 of the whole line
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (now.tv_sec + now.tv_nsec / 1e9 - startTicks / sysconf(_SC_CLK_TCK)) * 1000;
}

// Notes the time of the first complete paint of `widget` and the peak
// resident size then, runs `then` (a page shown, for the program), prints
// the time, that size and the peak resident size after `then`, in KiB, and
// ends the run.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* widget, std::function<void()> then) : then_(std::move(then))
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, [this] {
                const double painted = SinceProcessStart();
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                const long atStart = usage.ru_maxrss;
                if (then_)
                    then_();
                getrusage(RUSAGE_SELF, &usage);
                std::printf("%.1f %ld %ld\n", painted, atStart, usage.ru_maxrss);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    std::function<void()> then_;
    bool done_ = false;
};
