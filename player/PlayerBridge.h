#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// The player's page and the program talk through this object, published to
// the page over a web channel: the program asks for a load, the page says
// when it is ready and how each load went. Each load carries a number, so
// reports of a load that has since been replaced are told apart.
class PlayerBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // To the page: drop whatever is loaded, then load and play this movie,
    // with what it saved before and how much it may save.
    void loadMovie(const QString& url, int load, const QVariantMap& saved, int limit);
    // To the page, ready with no load asked for: get the emulator going.
    void warmUp();
    // To the page, at the program's end: end the emulator (it writes its
    // shared objects as it ends), then say finished.
    void finish();
    void Finished();
    // To the page: the game area took the focus by Tab (back: by Shift+Tab);
    // the movie's first (last) object takes it. Answered by movieKeyDone.
    void enterMovie(bool back);
    // From the page, once it has taken a Tab or Shift+Tab the program passed
    // on, or the focus entering: whether the focus goes on out of the movie.
    void MovieKeyDone(bool leave);
    // From the page, to the player.
    void PageReady();
    void MoviePlaying(int load);
    void MovieFailed(int load, const QString& why);
    void Remove(int load, const QString& name);

public slots:
    // Called by the page.
    void ready() { emit PageReady(); }
    void playing(int load) { emit MoviePlaying(load); }
    void failed(int load, const QString& why) { emit MovieFailed(load, why); }
    // The movie dropped a shared object (a flush is written through the
    // scheme, which can answer whether it was).
    void remove(int load, const QString& name) { emit Remove(load, name); }
    void finished() { emit Finished(); }
    void movieKeyDone(bool leave) { emit MovieKeyDone(leave); }
};
