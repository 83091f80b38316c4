#include "player/WebGamePlayer.h"

#include "player/Logging.h"
#include "player/MovieFocus.h"
#include "player/PlayerBridge.h"
#include "player/RequestGuard.h"
#include "player/DeviceFonts.h"
#include "player/SavedObjects.h"
#include "player/SchemeHandler.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <csignal>
#include <functional>
#include <unistd.h>
#include <utility>

namespace {

// Keys go back to the games screen once a dialog it opened is closed, not to
// whichever screen the window manager would pick.
void ReturnFromDialog(QWidget& screen)
{
    if (screen.isVisible())
        screen.activateWindow();
}

// How often the page's memory is looked at.
constexpr int kMemoryWatchMs = 500;

qint64 MemoryLimit()
{
    const qint64 physical = qint64(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGESIZE);
    return std::min<qint64>(qint64(1) << 30, physical > 0 ? physical / 4 : qint64(1) << 30);
}

// A process's resident size, from /proc; 0 when it cannot be read.
qint64 ResidentBytes(qint64 pid)
{
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

// What the emulator writes when it stops on an error of its own (a wasm
// trap, a Rust panic).
bool EmulatorStopped(const QString& message)
{
    return message.contains(QLatin1String("RuntimeError")) || message.contains(QLatin1String("panicked at")) ||
           message.contains(QLatin1String("Ruffle has encountered a major issue")) ||
           // Thrown out of the emulator, which leaves its state half changed:
           // a stack overflow, or memory it could not have.
           message.contains(QLatin1String("Maximum call stack size exceeded")) ||
           message.contains(QLatin1String("Uncaught RangeError")) ||
           message.contains(QLatin1String("Uncaught InternalError")) ||
           message.contains(QLatin1String("Out of memory"), Qt::CaseInsensitive);
}

// The page goes nowhere but to itself.
class PlayerPage : public QWebEnginePage {
public:
    PlayerPage(QWebEngineProfile* profile, std::function<void(const QString&)> onEmulatorStopped)
        : QWebEnginePage(profile), onEmulatorStopped_(std::move(onEmulatorStopped))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        return !isMainFrame || url.toString(QUrl::RemoveQuery) == SchemeHandler::kPageUrl;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int,
                                  const QString&) override
    {
        if (level == ErrorMessageLevel) {
            qCWarning(lcPlayer).noquote() << message;
            if (EmulatorStopped(message))
                onEmulatorStopped_(message);
        }
    }

    // A movie's FileReference.browse: the program's own dialog, in the
    // user's language.
    QStringList chooseFiles(FileSelectionMode mode, const QStringList&, const QStringList&) override
    {
        const QString title = QCoreApplication::translate("WebGamePlayer", "Open a file for the game");
        QWidget* screen = QWebEngineView::forPage(this)->window();
        QStringList files = mode == FileSelectOpenMultiple
                                ? QFileDialog::getOpenFileNames(screen, title, QDir::homePath())
                                : QStringList{QFileDialog::getOpenFileName(screen, title, QDir::homePath())};
        ReturnFromDialog(*screen);
        files.removeAll(QString());  // none chosen
        return files;
    }

private:
    std::function<void(const QString&)> onEmulatorStopped_;
};
}  // namespace

WebGamePlayer::WebGamePlayer(QWidget& area, const FlashSettings& settings, const QString& runtimeDirectory,
                             GamePlayerEvents events)
    : events_(std::move(events)),
      settings_(settings),
      scheme_(std::make_unique<SchemeHandler>(
          runtimeDirectory,
          QMap<QString, SchemeHandler::FontSource>{
              {QStringLiteral("sans"), [font = std::make_shared<DeviceFont>()] { return font->Data(); }}})),
      guard_(std::make_unique<RequestGuard>()),
      profile_(std::make_unique<QWebEngineProfile>()),  // off the record: nothing kept on disk
      bridge_(std::make_unique<PlayerBridge>()),
      channel_(std::make_unique<QWebChannel>())
{
    profile_->installUrlSchemeHandler(SchemeHandler::kScheme, scheme_.get());
    profile_->setUrlRequestInterceptor(guard_.get());
    profile_->setHttpCacheType(QWebEngineProfile::NoCache);
    connect(profile_.get(), &QWebEngineProfile::downloadRequested, this, &WebGamePlayer::SaveRequested);
    channel_->registerObject(QStringLiteral("bridge"), bridge_.get());

    connect(bridge_.get(), &PlayerBridge::PageReady, this, [this] {
        pageReady_ = true;
        if (pendingUrl_.isEmpty())
            emit bridge_->warmUp();  // the pupil has yet to press: the emulator's code is compiled meanwhile
        else
            StartPendingLoad();
    });
    connect(bridge_.get(), &PlayerBridge::MoviePlaying, this, [this](int load) {
        if (load != load_)
            return;
        focus_->SetPlaying(true);
        if (events_.playing)
            events_.playing();
    });
    connect(bridge_.get(), &PlayerBridge::MovieFailed, this, [this](int load, const QString& why) {
        if (load != load_)
            return;  // a load replaced since
        qCWarning(lcPlayer).noquote() << "load" << load << "failed:" << why;
        focus_->SetPlaying(false);
        Failed(tr("The movie could not be played"));
    });

    memoryWatch_.setInterval(kMemoryWatchMs);
    connect(&memoryWatch_, &QTimer::timeout, this, &WebGamePlayer::WatchMemory);

    scheme_->SetSaveSink([this](int load, const QString& name, const QString& base64) {
        const bool saved = load == load_ && saved_ && saved_->Store(name, base64);
        if (!saved)
            qCWarning(lcPlayer).noquote() << "the shared object" << name << "could not be saved";
        return saved;
    });
    connect(bridge_.get(), &PlayerBridge::Remove, this, [this](int load, const QString& name) {
        if (load == load_ && saved_)
            saved_->Remove(name);
    });
    scheme_->SetReadingSink([this](int load, const QString& name, bool stopped) {
        if (load != load_)
            return;
        if (stopped)
            SetAsideWhatWasRead();
        else
            reading_ = name;
    });

    view_ = std::make_unique<QWebEngineView>();
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    auto* layout = new QVBoxLayout(&area);  // owned by the area
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_.get());
    focus_ = std::make_unique<MovieFocus>(area, *view_, [this](bool back) { emit bridge_->enterMovie(back); });
    connect(bridge_.get(), &PlayerBridge::MovieKeyDone, this, [this](bool leave) {
        if (focus_)
            focus_->Answered(leave);
    });
    NewPage();
}

WebGamePlayer::~WebGamePlayer()
{
    focus_.reset();
    view_.reset();
    page_.reset();
}

void WebGamePlayer::Finish()
{
    // A movie that is playing writes its shared objects as it ends: the page
    // is asked to end it, and its last saves (sent before its answer) are
    // taken, for two seconds at most.
    if (!page_ || !pageReady_ || pageDead_ || !saved_)
        return;
    QEventLoop wait;
    QTimer::singleShot(2000, &wait, &QEventLoop::quit);
    connect(bridge_.get(), &PlayerBridge::Finished, &wait, &QEventLoop::quit);
    emit bridge_->finish();
    wait.exec();
    saved_.reset();  // nothing more is written
}

QWidget* WebGamePlayer::View() const { return view_.get(); }

void WebGamePlayer::NewPage()
{
    auto page = std::make_unique<PlayerPage>(profile_.get(), [this](const QString& what) { EmulatorFailed(what); });
    QWebEngineSettings* web = page->settings();
    web->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);  // the game sounds at once
    web->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    web->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    page->setWebChannel(channel_.get());
    connect(page.get(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) { PageProcessEnded(status); });
    view_->setPage(page.get());
    page_ = std::move(page);  // the page before it goes only now, after the view let go of it
    pageReady_ = false;
    pageDead_ = false;
    tooLarge_ = false;
    memoryWatch_.start();

    QUrl url(SchemeHandler::kPageUrl);
    QUrlQuery query;
    if (settings_.valid) {
        query.addQueryItem(QStringLiteral("quality"), settings_.quality);
        query.addQueryItem(QStringLiteral("scale"), settings_.scale);
    }
    url.setQuery(query);
    page_->load(url);
}

void WebGamePlayer::Load(const QByteArray& movie, const QString& name, const QString& folder)
{
    ++load_;
    reported_ = false;
    focus_->MovieAskedFor();
    focus_->SetPlaying(false);  // until the new movie plays
    pendingUrl_ = scheme_->SetMovie(movie, name, folder);
    saved_ = std::make_unique<SavedObjects>(folder + QLatin1Char('/') + name);
    if (pageDead_)
        NewPage();
    if (pageReady_)
        StartPendingLoad();
}

void WebGamePlayer::StartPendingLoad()
{
    if (pendingUrl_.isEmpty())
        return;
    reading_.clear();
    emit bridge_->loadMovie(pendingUrl_, load_, saved_ ? saved_->Load() : QVariantMap(), int(SavedObjects::kLimit));
    pendingUrl_.clear();
}

void WebGamePlayer::SetAsideWhatWasRead()
{
    if (reading_.isEmpty() || !saved_)
        return;
    qCWarning(lcPlayer).noquote() << "the saved data" << reading_ << "stopped the emulator and is set aside";
    saved_->SetAside(reading_);
    reading_.clear();
}

void WebGamePlayer::PageProcessEnded(QWebEnginePage::RenderProcessTerminationStatus status)
{
    qCWarning(lcPlayer) << "the page's process ended, status" << status;
    SetAsideWhatWasRead();
    focus_->SetPlaying(false);
    memoryWatch_.stop();
    pageReady_ = false;
    pageDead_ = true;  // the next load makes a new page
    if (tooLarge_)
        Failed(tr("The game used too much memory and was stopped; press its button to start it again"));
    else
        Failed(tr("The game stopped unexpectedly; press its button to start it again"));
}

void WebGamePlayer::EmulatorFailed(const QString& what)
{
    if (pageDead_)
        return;
    qCWarning(lcPlayer).noquote() << "the emulator stopped:" << what;
    SetAsideWhatWasRead();
    focus_->SetPlaying(false);
    pageReady_ = false;
    pageDead_ = true;  // whatever the emulator left is not used again
    Failed(tr("The game stopped because of an error in the game player; press its button to start it again"));
}

void WebGamePlayer::WatchMemory()
{
    const qint64 pid = page_ ? page_->renderProcessPid() : 0;
    if (pid <= 0 || pageDead_)
        return;
    static const qint64 limit = MemoryLimit();
    const qint64 resident = ResidentBytes(pid);
    if (resident <= limit)
        return;
    qCWarning(lcPlayer) << "the page's process holds" << resident / (1024 * 1024) << "MiB; it is ended";
    tooLarge_ = true;
    memoryWatch_.stop();
    ::kill(pid_t(pid), SIGKILL);  // its end is reported as the page's process ending
}

void WebGamePlayer::SaveRequested(QWebEngineDownloadRequest* download)
{
    // Asked here, in the program's language: the download is taken only
    // while this call lasts.
    const QString chosen = QFileDialog::getSaveFileName(view_->window(), tr("Save the game's file"),
                                                        QDir::home().filePath(download->downloadFileName()));
    ReturnFromDialog(*view_->window());
    if (chosen.isEmpty()) {
        download->cancel();
        return;
    }
    const QFileInfo file(chosen);
    download->setDownloadDirectory(file.absolutePath());
    download->setDownloadFileName(file.fileName());
    // The emulator has told the movie the save is complete; the user at least
    // learns when the file could not be written.
    connect(download, &QWebEngineDownloadRequest::stateChanged, this, [this, chosen](auto state) {
        if (state == QWebEngineDownloadRequest::DownloadInterrupted)
            Report(tr("The game's file could not be saved as %1").arg(QDir::toNativeSeparators(chosen)));
    });
    download->accept();
}

void WebGamePlayer::Failed(const QString& message)
{
    if (reported_)
        return;
    reported_ = true;
    Report(message);
}

void WebGamePlayer::Report(const QString& message)
{
    if (!events_.failed)
        return;
    // Shown once this report is over: a box must not open inside the web
    // engine's own call.
    QMetaObject::invokeMethod(
        this, [this, message] { events_.failed(message); }, Qt::QueuedConnection);
}
