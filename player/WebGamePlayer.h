#pragma once

#include "ui/GamePlayer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <memory>

class MovieFocus;
class PlayerBridge;
class QWebChannel;
class QWebEngineDownloadRequest;
class QWebEngineProfile;
class QWebEngineView;
class RequestGuard;
class SavedObjects;
class SchemeHandler;

// The Flash emulator (Ruffle's web build) in an embedded web view. One page
// holds at most one emulator: every load starts from a fresh one. When the
// page's process dies, or the emulator stops on an error of its own, the
// failure is reported once and the next load gets a fresh page. A page
// process that grows past a share of the machine's memory (1 GiB, or a
// quarter of the memory if that is less) is ended, and its memory with it.
class WebGamePlayer : public QObject, public GamePlayer {
    Q_OBJECT
public:
    WebGamePlayer(QWidget& area, const FlashSettings& settings, const QString& runtimeDirectory,
                  GamePlayerEvents events);
    ~WebGamePlayer() override;

    void Load(const QByteArray& movie, const QString& name, const QString& folder) override;
    void Finish() override;
    QWidget* View() const override;

private:
    void NewPage();
    void StartPendingLoad();
    void PageProcessEnded(QWebEnginePage::RenderProcessTerminationStatus status);
    // The emulator stopped on an error of its own: the page is not used again.
    void EmulatorFailed(const QString& what);
    // A saved object being read when the emulator or its process stopped
    // stopped it: set aside like a damaged one, so the next start plays.
    void SetAsideWhatWasRead();
    // Stops a page process that has grown past its share of the machine.
    void WatchMemory();
    // A movie's FileReference.save, which reaches the web engine as a
    // download: the user chooses where the file goes.
    void SaveRequested(QWebEngineDownloadRequest* download);
    // The movie's failure, once for each load.
    void Failed(const QString& message);
    // Words for the error box, shown once the web engine's call is over.
    void Report(const QString& message);

    GamePlayerEvents events_;
    FlashSettings settings_;
    // Destroyed in reverse: the view (a child of the area) before the page,
    // the page before the profile and what the profile uses.
    std::unique_ptr<SchemeHandler> scheme_;
    std::unique_ptr<RequestGuard> guard_;
    std::unique_ptr<QWebEngineProfile> profile_;
    std::unique_ptr<PlayerBridge> bridge_;
    std::unique_ptr<QWebChannel> channel_;
    std::unique_ptr<QWebEnginePage> page_;
    std::unique_ptr<QWebEngineView> view_;
    std::unique_ptr<MovieFocus> focus_;
    bool pageReady_ = false;
    bool pageDead_ = false;
    QString pendingUrl_;                   // a load asked for before the page was ready
    std::unique_ptr<SavedObjects> saved_;  // the shared objects of the movie last asked for
    int load_ = 0;                         // the number of the load last asked for
    QString reading_;                      // the saved object the emulator is reading, if any
    bool reported_ = false;                // the failure of this load is shown already
    bool tooLarge_ = false;                // the page's process was stopped for its size
    QTimer memoryWatch_;
};
