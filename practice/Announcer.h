#pragma once

#include <QObject>
#include <QString>
#include <deque>

class FormSurface;

// Words a screen reader speaks while the keyboard focus stays where it is:
// notifications of the screen, in its accessibility tree beside its
// controls (a screen reader speaks a notification as it shows). Each
// message is a notification of its own, so one read late is still read
// with its own words; the last few are kept. Nothing is drawn.
class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(FormSurface& surface);
    void Say(const QString& words);
    FormSurface& Surface() const { return surface_; }

private:
    FormSurface& surface_;
    std::deque<QObject*> notices_;  // children, the newest last
};
