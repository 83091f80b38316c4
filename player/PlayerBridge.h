#pragma once

#include <QObject>
#include <QString>

// The player's page and the program talk through this object, published to
// the page over a web channel: the program asks for a load, the page says
// when it is ready and how each load went. Each load carries a number, so
// reports of a load that has since been replaced are told apart.
class PlayerBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // To the page: drop whatever is loaded, then load and play this movie.
    void loadMovie(const QString& url, int load);
    // To the page, ready with no load asked for: get the emulator going.
    void warmUp();
    // From the page, to the player.
    void PageReady();
    void MoviePlaying(int load);
    void MovieFailed(int load, const QString& why);

public slots:
    // Called by the page.
    void ready() { emit PageReady(); }
    void playing(int load) { emit MoviePlaying(load); }
    void failed(int load, const QString& why) { emit MovieFailed(load, why); }
};
