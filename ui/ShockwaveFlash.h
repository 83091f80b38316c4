#pragma once

#include "ui/Controls.h"

#include <QByteArray>
#include <QPluginLoader>
#include <QString>
#include <memory>

class GamePlayer;
class LoadingSign;

// The game area's player control. It must be complete when the screen is
// built (the player module and every file of its runtime beside the
// program); the player itself is loaded and takes the area the first time
// the screen is shown, or before, when the pupil is heading for it.
class TShockwaveFlash : public TWinControl {
    Q_OBJECT
public:
    explicit TShockwaveFlash(TForm& owner);
    ~TShockwaveFlash() override;

    const QByteArray& ControlData() const { return controlData_; }
    void Loaded() override;
    void FirstShown() override;
    // Loads the player ahead of the screen's first show, as the pupil heads
    // for it, so that the first game starts sooner. Quiet: a player that
    // cannot be loaded is reported when the screen is shown.
    void Prepare();
    void ProgramEnding() override;

    // The movie to load, by full path; raises EOleException when it cannot
    // be read or is no whole Flash movie.
    void SetMovie(const QString& path);
    QString Movie() const { return movie_; }
    // Starts the movie; loading goes on without holding up the caller.
    void Play();

    bool Active() const { return player_ != nullptr; }
    // The player's view (for tests); null before the first show.
    QWidget* View() const;
    // The movie last asked for is loaded and playing.
    bool Playing() const { return playing_; }
    int Loads() const { return loads_; }

private:
    void StartPlayer();

    QByteArray controlData_;
    QString movie_;
    QByteArray movieBytes_;  // the movie as it was checked, handed to the player
    QString movieFolder_;    // where it was found: its own files are looked for there
    bool playing_ = false;
    int loads_ = 0;
    QPluginLoader module_;
    std::unique_ptr<LoadingSign> loading_;  // over the area from a press until its game plays or fails
    std::unique_ptr<GamePlayer> player_;
};
