#pragma once

#include <QObject>

class QWidget;

// The game area in the screen's Tab order. Until a movie is asked for, the
// area and its view take no focus: nothing is there to use. Once one is, the
// movie is a Tab stop of its own; the web engine would keep Tab inside the
// page for good, so Tab and Shift+Tab (and with Ctrl) leave it for the
// screen's next and previous control, as they left the Flash control.
class MovieFocus : public QObject {
public:
    MovieFocus(QWidget& area, QWidget& view);
    void MovieAskedFor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();
    bool InView(QObject* object) const;

    QWidget& area_;
    QWidget& view_;
    bool takesFocus_ = false;
};
