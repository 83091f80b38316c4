#pragma once
// The practice tools of a page screen (word study, text reading), beside
// the clicks the screen itself answers: the page read through spot after
// spot (连读), one clip repeated (复读), and stepping from spot to spot,
// from the keyboard, a presentation remote or a right click's menu. The
// spot being read is outlined. Until one is used, nothing of the screen
// changes.
//
// Keys, wherever the focus is on the screen (but in its selector's open
// list): F5 reads the page through (Shift+F5 from the outlined spot),
// PageDown / PageUp step to the next / previous spot and play it, F6
// repeats the last clip three times, F7 plays it slower at the same pitch
// (0.75 of its speed, again: 0.5), F8 has the pupil say it after the
// recording and compare, Esc stops whatever is running. The keys with other
// modifiers, and PageDown / PageUp in a control that pages itself (the
// instructions), keep their own meaning. The outline shows while a reading,
// a repeat, a step or 跟读 is current, and goes when it ends. The Menu key
// and Shift+F10 open the practice menu for the word last played. A step
// and 跟读's stages are announced to a screen reader; the keyboard focus
// never moves to a word.

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QEvent;
class QPoint;
class Announcer;
class FollowReading;
class SpotOutline;
class TForm;
class TImage;
class TMediaPlayer;

class PracticeTools : public QObject {
    Q_OBJECT
public:
    // A hot spot of the current page that plays a clip.
    struct Spot {
        TImage* image;
        QString clip;
        QString name;  // what a screen reader says of it
    };
    // `spots` gives the spots of the page shown, in the order of their
    // recordings; none for an entry without content.
    using SpotsOfPage = std::function<std::vector<Spot>()>;

    // The practice menu is offered over `page` (the page picture) alone.
    PracticeTools(TForm& screen, const TImage& page, TMediaPlayer& player, SpotsOfPage spots);
    // In the order of the recordings: their files', numbers by value
    // ("word-1-2.mp3" before "word-1-10.mp3").
    static void SortByRecording(std::vector<Spot>& spots);
    // The keys, in the user's language, for a tooltip a pupil finds.
    static QString KeysHelp();
    ~PracticeTools() override;

    // A click on the spot played it: the spot repeat takes.
    void Played(const TImage* image);
    // The page changed to the entry `picked`: whatever runs stops, the
    // outline goes, and the entry is announced (a completed or typed pick
    // is not otherwise spoken in full).
    void PageChanged(const QString& picked);

    void ReadThrough(int from = 0);
    void Step(int direction);
    void Repeat();
    void SlowDown();
    // 跟读 of the outlined or last played spot.
    void Follow();
    void Stop();
    bool Running() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { Idle, Single, Reading, Repeating };

    bool OnScreen(QObject* watched) const;
    bool Key(QObject* watched, int key, Qt::KeyboardModifiers modifiers);
    // A right click at `clientPos` of the surface that fell on the page.
    bool OnPage(const QPoint& clientPos) const;
    // The practice menu for spot `spot` of the page (none: for the page).
    void ShowMenu(int spot, const QPoint& globalPos, bool byKeyboard);
    void ShowMenuFromKeyboard();
    // Outlines and plays spot `index` of `spots`; false when its clip failed
    // (the error box has been shown).
    bool Play(const std::vector<Spot>& spots, int index, double speed = 1);
    void ClipEnded();
    void Outline(TImage* image);
    int IndexOf(const std::vector<Spot>& spots, const TImage* image) const;

    TForm& screen_;
    const TImage& page_;
    TMediaPlayer& player_;
    SpotsOfPage spots_;
    SpotOutline* outline_;   // owned by the screen's surface
    Announcer* announcer_;   // likewise
    bool outlined_ = false;  // the spot `current_` is outlined: the keyboard's
    Mode mode_ = Mode::Idle;
    int current_ = -1;  // the spot outlined, or last played, in recording order
    int repeatsLeft_ = 0;
    double slowedTo_ = 1;  // the speed F7 last played at; 1 once anything else played
    QTimer pause_;         // between repeats
    std::unique_ptr<FollowReading> follow_;
};
