/*
 * Keyboard and menu practice over the spots of a page: read the page through, step from spot to
 * spot, repeat a spot three times, play it slower, or say it after the recording. The spots come
 * from a callback, and every action reads them again. An application-wide event filter takes the
 * keys, clicks and context menus aimed at the screen. mode_, current_ and the player's Notify
 * signal decide, in ClipEnded, what plays next, and pause_ spaces out the repeats. The constructor
 * also gives the surface an outline, an announcer and accessible spots, whose press action stops
 * the practice and plays that spot.
 */
#include "practice/PracticeTools.h"

#include "media/ChannelPlayback.h"
#include "practice/FollowReading.h"
#include "practice/AccessibleSpots.h"
#include "practice/Announcer.h"
#include "ui/Form.h"
#include "ui/FormSurface.h"
#include "ui/Image.h"
#include "ui/MediaPlayer.h"
#include "ui/Shell.h"
#include "practice/SpotOutline.h"

#include <QAccessible>
#include <QApplication>
#include <QCollator>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <cstddef>
#include <exception>
#include <utility>

namespace {
// Plays in all for F6, the first one included.
constexpr int kRepeats = 3;
// The silence between two repeats.
constexpr int kPauseMs = 500;
// Speeds for F7: the first press plays at kSlow, a second press at kSlower.
constexpr double kSlow = 0.75;
constexpr double kSlower = 0.5;

// 跟读 listens and plays back on the device the screen's clips sound on.
AudioDevice& DeviceOf(const TMediaPlayer& player) { return dynamic_cast<ChannelPlayback&>(player.Sound()).Audio(); }
}  // namespace

// The player's sound must be a ChannelPlayback: a dynamic_cast to a reference throws std::bad_cast
// otherwise.
PracticeTools::PracticeTools(TForm& screen, const TImage& page, TMediaPlayer& player, SpotsOfPage spots)
    : screen_(screen),
      page_(page),
      player_(player),
      spots_(std::move(spots)),
      outline_(new SpotOutline(*screen.Surface())),
      announcer_(new Announcer(*screen.Surface())),
      follow_(std::make_unique<FollowReading>(screen, player, DeviceOf(player)))
{
    // F8 in the window plays the same current_ spot again.
    connect(follow_.get(), &FollowReading::Again, this, &PracticeTools::Follow);
    // When the window closes, the spot outline goes with it.
    connect(follow_.get(), &FollowReading::Closed, this, [this] { Outline(nullptr); });
    // The window's instructions are spoken without moving the focus.
    connect(follow_.get(), &FollowReading::Says, announcer_, &Announcer::Say);
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    // Replays current_ only if the mode is still Repeating. If the spot is gone, Play returns
    // false and the practice stops.
    connect(&pause_, &QTimer::timeout, this, [this] {
        const std::vector<Spot> spots = spots_();
        if (mode_ == Mode::Repeating && !Play(spots, current_))
            Stop();
    });
    // FollowReading listens to the same signal; each one checks its own state.
    connect(&player_, &TMediaPlayer::Notify, this, &PracticeTools::ClipEnded);
    // Keys go to whichever child widget has the focus, so the filter is installed on the whole
    // application. The destructor removes it.
    qApp->installEventFilter(this);
    ExposeSpots(*screen.Surface(), [this] {
        std::vector<AccessibleSpot> exposed;
        const std::vector<Spot> spots = spots_();
        for (size_t i = 0; i < spots.size(); ++i)
            exposed.push_back({spots[i].image, spots[i].name, [this, i] {
                                   // After Stop the mode is Idle, so the pressed spot plays once
                                   // and nothing follows it.
                                   Stop();
                                   Play(spots_(), int(i));
                               }});
        return exposed;
    });
}

PracticeTools::~PracticeTools() { qApp->removeEventFilter(this); }

void PracticeTools::SortByRecording(std::vector<Spot>& spots)
{
    QCollator numbers;
    // Numeric mode orders the clips by the numbers in them, so a name with 2 comes before one with
    // 10. A stable sort keeps equal clips in their order.
    numbers.setNumericMode(true);
    std::stable_sort(spots.begin(), spots.end(),
                     [&numbers](const Spot& a, const Spot& b) { return numbers.compare(a.clip, b.clip) < 0; });
}

QString PracticeTools::KeysHelp()
{
    // One key a line: a tooltip of plain text is never wrapped.
    return tr(
        "Keys:\n"
        "F5: read the page through (Shift+F5: from the last one played)\n"
        "PageDown, PageUp: the next, the previous word or passage\n"
        "F6: the last one three times\n"
        "F7: slower (again: slower still)\n"
        "F8: say it after the recording, into the microphone, and compare\n"
        "Esc: stop\n"
        "A right click on a word or passage, or the Menu key, shows the same.");
}

int PracticeTools::IndexOf(const std::vector<Spot>& spots, const TImage* image) const
{
    const auto at = std::find_if(spots.begin(), spots.end(), [image](const Spot& s) { return s.image == image; });
    // -1 for a null image or for an image that is not a spot.
    return at == spots.end() ? -1 : int(at - spots.begin());
}

void PracticeTools::Played(const TImage* image)
{
    // A click makes that spot current, so F6, F7 and F8 then act on it.
    current_ = IndexOf(spots_(), image);
    // Resets the speed, so the next F7 plays at kSlow.
    slowedTo_ = 1;
    Outline(nullptr);  // a word played by a click is not outlined
}

void PracticeTools::PageChanged(const QString& picked)
{
    // An empty string announces nothing.
    if (!picked.isEmpty())
        announcer_->Say(picked);
    Stop();
    follow_->Close();
    // No spot is current on a new page, so PageDown starts from the first spot.
    current_ = -1;
    Outline(nullptr);
}

void PracticeTools::Outline(TImage* image)
{
    outlined_ = image != nullptr;
    // An empty rectangle for no spot.
    outline_->Show(image ? image->BoundsRect() : QRect());
}

bool PracticeTools::Play(const std::vector<Spot>& spots, int index, double speed)
{
    // An index out of range returns false and changes nothing.
    if (index < 0 || index >= int(spots.size()))
        return false;
    current_ = index;
    slowedTo_ = speed;
    Outline(spots[size_t(index)].image);
    try {
        player_.FileName = spots[size_t(index)].clip;
        // The speed is set only around Open and put back to 1 at once, so a later Open by any
        // caller plays at normal speed unless it sets its own.
        player_.Speed = speed;
        player_.Open();
        player_.Speed = 1;
        player_.Play();
        return true;
    } catch (...) {
        player_.Speed = 1;
        // As a click on the spot would have it: the error box, and the
        // practice stops there.
        mode_ = Mode::Idle;
        pause_.stop();
        Shell::Current().HandleException(std::current_exception());
        return false;
    }
}

void PracticeTools::ReadThrough(int from)
{
    Stop();
    const std::vector<Spot> spots = spots_();
    if (spots.empty())
        return;
    mode_ = Mode::Reading;
    // The start is clamped: for example, from 12 with 5 spots starts at 4.
    if (!Play(spots, std::clamp(from, 0, int(spots.size()) - 1)))
        mode_ = Mode::Idle;
}

void PracticeTools::Step(int direction)
{
    Stop();
    const std::vector<Spot> spots = spots_();
    if (spots.empty())
        return;
    // With no current spot, PageDown starts at the first spot and PageUp at the last. Otherwise
    // the step is clamped: current_ 4 plus 1 with 5 spots gives 4 again, so the last spot replays.
    const int next = current_ < 0 ? (direction > 0 ? 0 : int(spots.size()) - 1) : current_ + direction;
    const int to = std::clamp(next, 0, int(spots.size()) - 1);
    // Said, the focus staying where it is: the keys go on acting where they did.
    announcer_->Say(spots[size_t(to)].name);
    mode_ = Mode::Single;
    if (!Play(spots, to))
        mode_ = Mode::Idle;
}

void PracticeTools::Repeat()
{
    Stop();
    const std::vector<Spot> spots = spots_();
    if (current_ < 0 || current_ >= int(spots.size()))
        return;
    mode_ = Mode::Repeating;
    // This Play is the first of the three, so 2 repeats are left.
    repeatsLeft_ = kRepeats - 1;
    if (!Play(spots, current_))
        mode_ = Mode::Idle;
}

void PracticeTools::SlowDown()
{
    // Read before Stop and Play change the speed. 1 gives 0.75, 0.75 gives 0.5, and 0.5 gives 0.75
    // again.
    const double speed = slowedTo_ == kSlow ? kSlower : kSlow;
    Stop();
    const std::vector<Spot> spots = spots_();
    if (current_ < 0 || current_ >= int(spots.size()))
        return;
    mode_ = Mode::Single;
    if (!Play(spots, current_, speed))
        mode_ = Mode::Idle;
}

void PracticeTools::Follow()
{
    Stop();
    const std::vector<Spot> spots = spots_();
    if (current_ < 0 || current_ >= int(spots.size()))
        return;
    slowedTo_ = 1;
    Outline(spots[size_t(current_)].image);
    // The part of the page the screen shows, where the screen is now.
    const QRect page = page_.BoundsRect();
    // For example, page bounds at (0,0) of size 800x1200 on a surface mapped to (100,50), with the
    // screen's client area 800x700 at (100,50), give (100,50) with size 800x700.
    const QRect shown(screen_.Surface()->mapToGlobal(page.topLeft()), page.size());
    const QRect client(screen_.mapToGlobal(QPoint(0, 0)), screen_.size());
    follow_->Begin(spots[size_t(current_)].clip, shown.intersected(client));
}

// Counts the follow window while it is open and nothing plays, so Esc still closes it.
bool PracticeTools::Running() const { return mode_ != Mode::Idle || follow_->Running() || follow_->WindowShown(); }

void PracticeTools::Stop()
{
    follow_->Stop();
    const bool wasRunning = mode_ != Mode::Idle;
    mode_ = Mode::Idle;
    pause_.stop();
    // Closes the player only if a practice mode was running, so a clip started by a click plays
    // on.
    if (wasRunning)
        player_.Close();  // silent at once
    // The outline stays while the follow window is open, because it marks the spot being said.
    if (!follow_->WindowShown())
        Outline(nullptr);
}

void PracticeTools::ClipEnded()
{
    // Plays on while another clip sounds, so only the end of the last clip counts.
    if (player_.Sounding())
        return;  // the end of a clip halted for the one now sounding
    switch (mode_) {
    case Mode::Idle: return;
    case Mode::Single: break;
    case Mode::Reading: {
        const std::vector<Spot> spots = spots_();
        if (current_ + 1 < int(spots.size())) {
            Play(spots, current_ + 1);
            return;
        }
        break;
    }
    case Mode::Repeating:
        // Repeat sets 2. The first end pauses and leaves 1, the second pauses and leaves 0, and
        // the third ends the practice: three plays in all.
        if (repeatsLeft_-- > 0) {
            pause_.start();
            return;
        }
        break;
    }
    // Single, the last spot of a reading, or the last repeat ends here.
    mode_ = Mode::Idle;
    Outline(nullptr);
}

bool PracticeTools::OnScreen(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Any widget inside the screen's window counts, not only the screen itself.
    return widget && widget->window() == &screen_;
}

bool PracticeTools::Key(QObject* watched, int key, Qt::KeyboardModifiers modifiers)
{
    // Removed so that keypad keys act like the main keys.
    modifiers &= ~Qt::KeypadModifier;
    if (key == Qt::Key_F5 && modifiers == Qt::ShiftModifier) {
        // A presentation remote's "from the current slide".
        ReadThrough(std::max(current_, 0));
        return true;
    }
    // Only while the page has spots; otherwise the key keeps its own meaning.
    if (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier && !spots_().empty()) {
        ShowMenuFromKeyboard();  // as the Menu key
        return true;
    }
    // Any other key held with a modifier is left to the focused control.
    if (modifiers != Qt::NoModifier)
        return false;
    // A control that pages itself (the instructions) keeps the paging keys.
    if ((key == Qt::Key_PageDown || key == Qt::Key_PageUp) && watched->inherits("QAbstractScrollArea"))
        return false;
    switch (key) {
    case Qt::Key_F5: ReadThrough(); return true;
    case Qt::Key_PageDown: Step(+1); return true;
    case Qt::Key_PageUp: Step(-1); return true;
    case Qt::Key_F6: Repeat(); return true;
    case Qt::Key_F7: SlowDown(); return true;
    case Qt::Key_F8: Follow(); return true;
    case Qt::Key_Escape:
        if (!Running())
            return false;  // Esc keeps its own meaning when nothing runs
        Stop();
        follow_->Close();
        return true;
    default: return false;
    }
}

bool PracticeTools::OnPage(const QPoint& clientPos) const
{
    // A press a control let pass reaches the surface too: it is not the page's.
    return !screen_.Surface()->childAt(clientPos) && page_.Visible() && page_.BoundsRect().contains(clientPos);
}

void PracticeTools::ShowMenu(int spot, const QPoint& globalPos, bool byKeyboard)
{
    if (spots_().empty())
        return;
    QMenu menu(&screen_);
    // spot is -1 for a press on the page but not on a spot, and the menu then offers only a
    // read-through.
    if (spot >= 0) {
        menu.addAction(tr("Repeat this three times (F6)"), this, [this, spot] {
            current_ = spot;
            Repeat();
        });
        menu.addAction(tr("Slower, same voice (F7)"), this, [this, spot] {
            // Another spot starts again from normal speed, so this choice plays at kSlow.
            if (current_ != spot)
                slowedTo_ = 1;
            current_ = spot;
            SlowDown();
        });
        menu.addAction(tr("Say it after me, and compare (F8)"), this, [this, spot] {
            current_ = spot;
            Follow();
        });
        menu.addAction(tr("Read the page through from here"), this, [this, spot] { ReadThrough(spot); });
    }
    menu.addAction(tr("Read the page through (F5)"), this, [this] { ReadThrough(); });
    if (byKeyboard) {
        // As a menu opened from the keyboard is: on its first entry, which a
        // screen reader then reads.
        QTimer::singleShot(0, &menu, [&menu] { menu.setActiveAction(menu.actions().value(0)); });
    }
    // Blocks until the menu closes; a chosen action runs inside this call.
    menu.exec(globalPos);
    // The focus never left its control, so nothing tells a screen reader it
    // is back there: it is told.
    if (QWidget* focused = QApplication::focusWidget(); focused && QAccessible::isActive()) {
        QAccessibleEvent back(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&back);
    }
}

void PracticeTools::ShowMenuFromKeyboard()
{
    // For the word last played or stepped to, else for the page.
    const std::vector<Spot> spots = spots_();
    const bool onSpot = current_ >= 0 && current_ < int(spots.size());
    // The menu opens at the centre of the current spot, or of the page when there is none.
    const QRect under = onSpot ? spots[size_t(current_)].image->BoundsRect() : page_.BoundsRect();
    ShowMenu(onSpot ? current_ : -1, screen_.Surface()->mapToGlobal(under.center()), true);
}

bool PracticeTools::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Returning true consumes the key, so the focused control never sees it.
        if (const auto* key = static_cast<QKeyEvent*>(event);
            OnScreen(watched) && Key(watched, key->key(), key->modifiers()))
            return true;
        break;
    case QEvent::MouseButtonPress: {
        if (!OnScreen(watched))
            break;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Only stops; returning false lets the click reach its control.
            Stop();  // a click anywhere ends the reading; the click goes on
        } else if (mouse->button() == Qt::RightButton && watched == screen_.Surface() &&
                   OnPage(mouse->position().toPoint())) {
            // Anything under the point that is not a TImage, or not a spot, gives -1 from IndexOf,
            // and so the page menu.
            const auto* under =
                qobject_cast<const TImage*>(screen_.Surface()->GraphicControlAt(mouse->position().toPoint()));
            ShowMenu(IndexOf(spots_(), under), mouse->globalPosition().toPoint(), false);
            return true;
        }
        break;
    }
    case QEvent::ContextMenu:
        // The Menu key and Shift+F10, wherever the focus is on the screen.
        if (OnScreen(watched) && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard &&
            !spots_().empty()) {
            ShowMenuFromKeyboard();
            return true;
        }
        break;
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        // Hidden or minimized: the practice stops and the follow window closes, so nothing plays
        // unseen.
        if (watched == &screen_ && (event->type() == QEvent::Hide || screen_.isMinimized())) {
            Stop();
            follow_->Close();
        }
        break;
    default: break;
    }
    return false;
}
