/*
 * Keeps the one installed shell. When none or null is installed it falls back to a shell that does
 * nothing, so Current always has a shell to return.
 */
#include "ui/Shell.h"

#include "base/Exceptions.h"
#include "ui/ClipPlayback.h"
#include "ui/Logging.h"

#include <QDebug>

namespace {

// Stands in until the program's shell is installed.
class NoShell : public Shell {
public:
    void HandleException(std::exception_ptr failure) override
    {
        try {
            // Rethrown only to reach the message of a std::exception; anything else is logged
            // without one.
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            qCWarning(lcUi) << "failure with no shell to show it:" << e.what();
        } catch (...) {
            qCWarning(lcUi) << "failure with no shell to show it";
        }
    }
    TForm* MainForm() const override { return nullptr; }
    void Terminate() override {}
    QString Title() const override { return QString(); }
    QIcon Icon() const override { return QIcon(); }
    QCursor CursorFor(TCursor) const override { return QCursor(Qt::ArrowCursor); }
    void ScreenActivated(TForm*) override {}
    void ScreenDestroyed(TForm*) override {}
    TForm* TopmostShownScreen() const override { return nullptr; }
    // With no audio, a media player made now gets no playback.
    std::unique_ptr<ClipPlayback> CreateClipPlayback() override { return nullptr; }
};

NoShell noShell;
Shell* installed = &noShell;

}  // namespace

Shell& Shell::Current() { return *installed; }

void Shell::Install(Shell* shell) { installed = shell ? shell : &noShell; }
