#include "player/WebGamePlayer.h"

#include "player/PlayerBridge.h"
#include "player/RequestGuard.h"
#include "player/DeviceFonts.h"
#include "player/SchemeHandler.h"

#include <QDebug>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
// The page goes nowhere but to itself.
class PlayerPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        return !isMainFrame || url.toString(QUrl::RemoveQuery) == SchemeHandler::kPageUrl;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int,
                                  const QString&) override
    {
        if (level == ErrorMessageLevel)
            qWarning().noquote() << "game player:" << message;
    }
};
}  // namespace

WebGamePlayer::WebGamePlayer(QWidget& area, const FlashSettings& settings, const QString& runtimeDirectory,
                             GamePlayerEvents events)
    : events_(std::move(events)),
      settings_(settings),
      scheme_(std::make_unique<SchemeHandler>(runtimeDirectory, ChineseDeviceFontFiles())),
      guard_(std::make_unique<RequestGuard>()),
      profile_(std::make_unique<QWebEngineProfile>()),  // off the record: nothing kept on disk
      bridge_(std::make_unique<PlayerBridge>()),
      channel_(std::make_unique<QWebChannel>())
{
    profile_->installUrlSchemeHandler(SchemeHandler::kScheme, scheme_.get());
    profile_->setUrlRequestInterceptor(guard_.get());
    profile_->setHttpCacheType(QWebEngineProfile::NoCache);
    channel_->registerObject(QStringLiteral("bridge"), bridge_.get());

    connect(bridge_.get(), &PlayerBridge::PageReady, this, [this] {
        pageReady_ = true;
        if (pendingUrl_.isEmpty())
            emit bridge_->warmUp();  // the pupil has yet to press: the emulator's code is compiled meanwhile
        else
            StartPendingLoad();
    });
    connect(bridge_.get(), &PlayerBridge::MoviePlaying, this, [this](int load) {
        if (load == load_ && events_.playing)
            events_.playing();
    });
    connect(bridge_.get(), &PlayerBridge::MovieFailed, this, [this](int load, const QString& why) {
        if (load != load_)
            return;  // a load replaced since
        qWarning().noquote() << "game player: load" << load << "failed:" << why;
        Failed(tr("The movie could not be played"));
    });

    view_ = std::make_unique<QWebEngineView>();
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    auto* layout = new QVBoxLayout(&area);  // owned by the area
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_.get());
    NewPage();
}

WebGamePlayer::~WebGamePlayer()
{
    view_.reset();
    page_.reset();
}

QWidget* WebGamePlayer::View() const { return view_.get(); }

void WebGamePlayer::NewPage()
{
    auto page = std::make_unique<PlayerPage>(profile_.get());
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
    pendingUrl_ = scheme_->SetMovie(movie, name, folder);
    if (pageDead_)
        NewPage();
    if (pageReady_)
        StartPendingLoad();
}

void WebGamePlayer::StartPendingLoad()
{
    if (pendingUrl_.isEmpty())
        return;
    emit bridge_->loadMovie(pendingUrl_, load_);
    pendingUrl_.clear();
}

void WebGamePlayer::PageProcessEnded(QWebEnginePage::RenderProcessTerminationStatus status)
{
    qWarning() << "game player: the page's process ended, status" << status;
    pageReady_ = false;
    pageDead_ = true;  // the next load makes a new page
    Failed(tr("The game stopped unexpectedly; press its button to start it again"));
}

void WebGamePlayer::Failed(const QString& message)
{
    if (reported_ || !events_.failed)
        return;
    reported_ = true;
    // Shown once this report is over: a box must not open inside the web
    // engine's own call.
    QMetaObject::invokeMethod(
        this, [this, message] { events_.failed(message); }, Qt::QueuedConnection);
}
