#pragma once
// The texts of the program's two failure boxes, and showing them.

#include <QString>
#include <exception>
#include <functional>

// What a failure box shows. The shell hands it to a presenter, which shows
// a real message box unless a test has put its own in place.
struct MessageBoxRequest {
    QString title;
    QString text;
    bool fatal = false;  // the start-up failure box: task-modal, no owner
};
using MessageBoxPresenter = std::function<void(const MessageBoxRequest&)>;

// The error box's text: a full stop is added after a last character that
// sorts after "." (a letter, digit, "?", "]", a Chinese character ...).
QString ErrorBoxText(const QString& message);
// The fatal start-up box's text: class name, module, address and message.
QString FatalBoxText(std::exception_ptr failure);
// Shows the box and returns when it is dismissed; the screen that was active
// is active again afterwards. The same words go to the log.
void PresentBox(const MessageBoxRequest& request);
