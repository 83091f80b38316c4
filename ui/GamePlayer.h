#pragma once
// The game area's player, as the control sees it. It is built as a module of
// its own (player/learn3a-player.so beside the program), since it carries the
// web engine, which the program loads only when the games screen is first shown.

#include "ui/FlashControlData.h"

#include <QByteArray>
#include <QString>
#include <QtPlugin>
#include <functional>
#include <memory>

class QWidget;

// What the player reports back, on the user-interface thread.
struct GamePlayerEvents {
    std::function<void()> playing;  // the movie last asked for shows its first frame
    std::function<void(const QString&)>
        failed;  // it could not be played, or the player stopped: the words for the error box
};

class GamePlayer {
public:
    virtual ~GamePlayer() = default;
    // Plays a movie from a clean start: whatever was loaded or loading is
    // dropped first, so a later press always wins. `name` is the movie's
    // file name, part of the address the movie sees itself at; `folder` the
    // folder it lies in, whose files (and those below) the movie may read
    // by relative address, as Flash let a local movie read its own folder.
    virtual void Load(const QByteArray& movie, const QString& name, const QString& folder) = 0;
    // The program is ending: a movie playing ends now, writing what it
    // saved, as Flash wrote a movie's shared objects at the end.
    virtual void Finish() {}
    // The view the player shows in (for tests).
    virtual QWidget* View() const = 0;
};

class GamePlayerModule {
public:
    virtual ~GamePlayerModule() = default;
    // A player filling `area`, taking its runtime from `runtimeDirectory`.
    virtual std::unique_ptr<GamePlayer> CreatePlayer(QWidget& area, const FlashSettings& settings,
                                                     const QString& runtimeDirectory, GamePlayerEvents events) = 0;
};

#define LEARN3A_GAME_PLAYER_MODULE_IID "org.learn3a.GamePlayerModule/2"
Q_DECLARE_INTERFACE(GamePlayerModule, LEARN3A_GAME_PLAYER_MODULE_IID)

// Where the module and the player's runtime lie: beside the program.
QString GamePlayerModulePath();
QString GamePlayerRuntimeDirectory();
