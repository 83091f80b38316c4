#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

class QWidget;

// The game area in the screen's Tab order. Until a movie is asked for, the
// area and its view take no focus: nothing is there to use. Once one is, the
// movie is a Tab stop of the screen. While a movie plays, Tab and Shift+Tab
// inside it walk the movie's own objects, as Flash did, and the page says
// when one goes past the last (first) object: the focus then goes on to the
// screen's next (previous) control. Entering by Tab starts at the movie's
// first object, by Shift+Tab at its last. Ctrl+Tab leaves at once, and so
// does Tab while the movie loads.
//
// The page answers each Tab it is given, and the keys pressed meanwhile wait
// for that answer, so that each goes where the one before it left the focus.
// A page that gives none within kAnswerMs is passed by.
class MovieFocus : public QObject {
public:
    using EnterMovie = std::function<void(bool back)>;
    MovieFocus(QWidget& area, QWidget& view, EnterMovie enterMovie);
    ~MovieFocus() override;

    void MovieAskedFor();
    // Whether a movie plays in the page, able to take Tab; a load, a
    // failure or the page's end stop it.
    void SetPlaying(bool playing);
    // The page's answer to the Tab last given to it, or to entering.
    void Answered(bool leave);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kAnswerMs = 2000;

    void Apply();
    bool InView(const QObject* object) const;
    // A Tab or Shift+Tab pressed in the view: true when it was dealt with
    // here, false when it goes on to the page, which is then waited for.
    bool TakeTab(const QKeyEvent& key);
    // Holds the keys until the page answers the Tab, or the focus entering.
    void Wait(bool back, bool entering);
    void Leave(bool back);
    // No answer is awaited any more: a Tab leaves the movie.
    void PassBy();
    // The keys held while waiting, in the order they came, to where the
    // focus is now; stops when one of them is to be waited for again.
    void Replay();

    QWidget& area_;
    QWidget& view_;
    EnterMovie enterMovie_;
    bool takesFocus_ = false;
    bool playing_ = false;
    bool waiting_ = false;
    bool waitingBack_ = false;   // the way the awaited Tab goes
    bool waitingEntry_ = false;  // what is awaited is the focus entering
    int lateAnswers_ = 0;        // answers still to come for what was passed by
    QTimer answerTimer_;
    std::deque<std::unique_ptr<QKeyEvent>> held_;
    const QEvent* passing_ = nullptr;  // an event of ours: a held key replayed, the focus entering
};
