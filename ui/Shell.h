#pragma once
// What the screens and controls need of the program's shell, which installs
// itself here: presenting a failure, the main window and the end of the
// program, the program's title, icon and cursors, and which screen is on
// top. The screen model sees the shell through this alone.

#include "base/Types.h"

#include <QCursor>
#include <QIcon>
#include <QString>
#include <exception>
#include <memory>

class ClipPlayback;

class TForm;

class Shell {
public:
    virtual ~Shell() = default;

    // The handler of last resort: shows a failure that escaped an event
    // handler and lets the program go on.
    virtual void HandleException(std::exception_ptr failure) = 0;
    virtual TForm* MainForm() const = 0;
    // Ends the program once the messages already waiting are handled.
    virtual void Terminate() = 0;
    virtual QString Title() const = 0;
    virtual QIcon Icon() const = 0;
    virtual QCursor CursorFor(TCursor cursor) const = 0;

    // The screens' stacking as the program made it: each activation puts a
    // screen on top.
    virtual void ScreenActivated(TForm* form) = 0;
    virtual void ScreenDestroyed(TForm* form) = 0;
    // The topmost screen that is shown and not minimized, or none.
    virtual TForm* TopmostShownScreen() const = 0;

    // The sound of one clip player, on the program's audio device; null
    // where there is none.
    virtual std::unique_ptr<ClipPlayback> CreateClipPlayback() = 0;

    // The installed shell; without one (a test of controls alone), failures
    // go to the log and nothing else happens.
    static Shell& Current();
    static void Install(Shell* shell);
};
