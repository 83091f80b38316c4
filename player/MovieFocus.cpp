/*
 * Decides where Tab takes the keyboard between a web view playing a movie and the rest of the
 * window. An application-wide event filter sees focus and key events for the view and every widget
 * inside it. While the movie plays, a Tab inside the view goes to the page, and the filter waits
 * for Answered or the timer. Keys that come in meanwhile are held and replayed afterwards. A Tab
 * into the view calls enterMovie_ and waits in the same way. Leaving sends Qt's own Tab to area_.
 */
#include "player/MovieFocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace {

bool IsTab(const QKeyEvent& key)
{
    // Alt+Tab is left alone.
    return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) && !(key.modifiers() & Qt::AltModifier);
}

// Shift+Tab can arrive as Backtab, so either counts as backwards.
bool IsBack(const QKeyEvent& key) { return key.key() == Qt::Key_Backtab || key.modifiers() & Qt::ShiftModifier; }

}  // namespace

MovieFocus::MovieFocus(QWidget& area, QWidget& view, EnterMovie enterMovie)
    : area_(area), view_(view), enterMovie_(std::move(enterMovie))
{
    // The area never holds the focus itself; Leave only uses it to start Qt's focus chain.
    area_.setFocusPolicy(Qt::NoFocus);
    view_.installEventFilter(this);  // the web engine adds its own widgets inside
    // Installed application-wide, because keys go to the engine's inner widgets rather than the
    // view.
    qApp->installEventFilter(this);
    answerTimer_.setSingleShot(true);
    answerTimer_.setInterval(kAnswerMs);
    connect(&answerTimer_, &QTimer::timeout, this, &MovieFocus::PassBy);
    Apply();
}

MovieFocus::~MovieFocus() = default;

void MovieFocus::MovieAskedFor()
{
    takesFocus_ = true;
    Apply();
}

void MovieFocus::SetPlaying(bool playing)
{
    playing_ = playing;
    // Stopping while a Tab waits ends the wait at once, as a timeout would.
    if (!playing && waiting_) {
        answerTimer_.stop();
        PassBy();
    }
}

void MovieFocus::Apply()
{
    // Until MovieAskedFor, no widget of the view takes focus, so Tab passes over it.
    const Qt::FocusPolicy policy = takesFocus_ ? Qt::StrongFocus : Qt::NoFocus;
    view_.setFocusPolicy(policy);
    for (QWidget* inside : view_.findChildren<QWidget*>())
        inside->setFocusPolicy(policy);
}

bool MovieFocus::InView(const QObject* object) const
{
    for (; object; object = object->parent())
        if (object == &view_)
            return true;
    return false;
}

void MovieFocus::Wait(bool back, bool entering)
{
    waiting_ = true;
    waitingBack_ = back;
    waitingEntry_ = entering;
    answerTimer_.start();
}

void MovieFocus::PassBy()
{
    waiting_ = false;
    ++lateAnswers_;  // the page's own answer, when it comes, is for this
    // An entry Tab has already moved the focus in; only a Tab from inside leaves when it goes
    // unanswered.
    if (!waitingEntry_)
        Leave(waitingBack_);
    Replay();
}

void MovieFocus::Answered(bool leave)
{
    // Example: the timer fired for one Tab, making lateAnswers_ 1, and then the page answers that
    // Tab. The answer is dropped, and the next answer is matched to the Tab waiting now.
    if (lateAnswers_ > 0) {
        --lateAnswers_;
        return;
    }
    if (!waiting_)
        return;
    waiting_ = false;
    answerTimer_.stop();
    if (leave)
        Leave(waitingBack_);
    Replay();
}

void MovieFocus::Leave(bool back)
{
    // Nothing to do once the focus has already left the view.
    if (!InView(QApplication::focusWidget()))
        return;
    // Qt's own Tab, from the area: it goes on from the focused widget to
    // the screen's next (previous) one that takes the focus.
    QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(&area_, &tab);
}

bool MovieFocus::TakeTab(const QKeyEvent& key)
{
    // When the movie is stopped, or Ctrl is held, Tab leaves at once and the key is eaten.
    // Otherwise the key reaches the page and its answer is awaited.
    if (!playing_ || key.modifiers() & Qt::ControlModifier) {
        Leave(IsBack(key));
        return true;
    }
    Wait(IsBack(key), false);
    return false;
}

void MovieFocus::Replay()
{
    // Stops as soon as a replayed Tab starts a new wait; the remaining keys stay held.
    while (!held_.empty() && !waiting_) {
        const std::unique_ptr<QKeyEvent> key = std::move(held_.front());
        held_.pop_front();
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != view_.window())
            continue;  // typed for this screen, which has lost the keyboard since
        if (InView(target) && key->type() == QEvent::KeyPress && IsTab(*key) && TakeTab(*key))
            continue;
        // Marked so the filter lets the replayed key through instead of holding it again.
        passing_ = key.get();
        QCoreApplication::sendEvent(target, key.get());
        passing_ = nullptr;
    }
}

bool MovieFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &view_ && event->type() == QEvent::ChildAdded) {
        Apply();
        return false;
    }
    // Events this object sends itself, and anything outside the view, pass untouched.
    if (event == passing_ || !InView(watched))
        return false;
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (!playing_ || waiting_ || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason))
            return false;
        // The web engine, focused by Tab, would move the page's focus to its
        // first (last) element, taking it from the emulator; the movie's
        // first (last) object is what the Tab reaches instead.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
        passing_ = &focusIn;
        QCoreApplication::sendEvent(watched, &focusIn);
        passing_ = nullptr;
        // Entering waits for the page too, but when the wait ends it only replays held keys and
        // never leaves.
        Wait(reason == Qt::BacktabFocusReason, true);
        enterMovie_(reason == Qt::BacktabFocusReason);
        return true;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (waiting_) {
        // Keys typed during a wait keep their order; the originals are eaten.
        held_.emplace_back(key->clone());
        return true;
    }
    if (event->type() == QEvent::KeyPress && IsTab(*key))
        return TakeTab(*key);
    return false;
}
