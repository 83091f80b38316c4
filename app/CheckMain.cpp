// learn3a-check FOLDER: every page and recording of the content tables in
// FOLDER, opened as the program opens them, one line each, then a summary.
// Exit code 0 when every file shows or plays, 1 when any does not, 2 for a
// wrong command line.

#include "app/ContentCheck.h"
#include "app/Platform.h"
#include "base/AnswerTime.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <optional>

namespace {
void Print(FILE* to, const QString& line) { std::fprintf(to, "%s\n", line.toLocal8Bit().constData()); }
}  // namespace

int main(int argc, char* argv[])
{
    // Nothing is shown: no display is needed. Nothing but the report goes to
    // the terminal: the platform's own warnings (a root shell without a
    // runtime folder, say) mean nothing to a teacher.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    ProgramPlatform platform(argv[0]);
    if (argc != 2 || argv[1][0] == '-') {
        Print(stderr, ContentCheck::tr("Usage: learn3a-check FOLDER"));
        Print(stderr, ContentCheck::tr("Checks that the pages and recordings in FOLDER show and play in learn3a."));
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const std::optional<bool> entered =
        WithinAnswerTime([folder] { return QFileInfo(folder).isDir() && QDir::setCurrent(folder); });
    if (!entered) {
        Print(stderr, ContentCheck::tr("learn3a-check: %1 does not answer: the disk or network share it is on has "
                                       "stopped responding")
                          .arg(folder));
        return 2;
    }
    if (!*entered) {
        Print(stderr, ContentCheck::tr("learn3a-check: %1 is not a folder that can be opened").arg(folder));
        return 2;
    }
    const auto files = ContentCheck::Run();
    bool allUsable = true;
    for (const CheckedFile& file : files) {
        Print(stdout, file.line);
        for (const QString& note : file.notes)
            Print(stdout, QStringLiteral("  ") + note);
        allUsable = allUsable && file.usable;
    }
    Print(stdout, ContentCheck::Summary(files));
    return allUsable ? 0 : 1;
}
