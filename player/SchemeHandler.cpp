/*
 * Answers the page's requests on the program's scheme, telling the two hosts apart. The app host
 * serves the page, the channel script, the emulator's runtime and fonts, and passes saves and
 * reading reports to sinks the owner sets. The game host serves the movie last given to SetMovie,
 * and files of its folder. Until SetMovie gives a folder that exists, nothing beside the movie is
 * served. Every answer is a buffer handed to the job, typed by the path's ending; a request that
 * finds nothing fails as not found.
 */
#include "player/SchemeHandler.h"

#include "base/AnswerTime.h"
#include "base/ReadOnlyFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <optional>
#include <utility>

const QString SchemeHandler::kPageUrl = QStringLiteral("learn3a://app/player.html");

namespace {
// The page, its scripts and the emulator's code get fixed types only for lower-case endings, while
// the movie is matched whatever the case of its ending.
QByteArray TypeOf(const QString& path)
{
    if (path.endsWith(QLatin1String(".html")))
        return "text/html";
    if (path.endsWith(QLatin1String(".js")))
        return "application/javascript";
    if (path.endsWith(QLatin1String(".wasm")))
        return "application/wasm";
    if (path.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive))
        return "application/x-shockwave-flash";
    // A file beside the game (a picture, a text, a sound): by its name.
    return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
}
}  // namespace

SchemeHandler::SchemeHandler(QString runtimeDirectory, QMap<QString, FontSource> fonts, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), runtimeDirectory_(std::move(runtimeDirectory)), fonts_(std::move(fonts))
{
}

void SchemeHandler::Register()
{
    QWebEngineUrlScheme scheme(kScheme);
    // Host syntax keeps the host part, app or game, which requestStarted goes by.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    QWebEngineUrlScheme::Flags flags = QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled |
                                       QWebEngineUrlScheme::ContentSecurityPolicyIgnored;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    flags |= QWebEngineUrlScheme::FetchApiAllowed;
#endif
    scheme.setFlags(flags);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QString SchemeHandler::SetMovie(const QByteArray& movie, const QString& name, const QString& folder)
{
    movie_ = movie;
    movieName_ = name;
    folder_ = QFileInfo(folder).canonicalFilePath();
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setHost(QStringLiteral("game"));
    url.setPath(QLatin1Char('/') + name);
    return url.toString(QUrl::FullyEncoded);
}

bool SchemeHandler::ReadBeside(const QString& path, QByteArray& body) const
{
    // Only a file inside the movie's folder, after every link is followed;
    // one that does not answer in time is not there.
    if (folder_.isEmpty())
        return false;
    // The outer optional is empty when the read did not answer in time, the inner one when the
    // file is outside the folder, not a regular file, or cannot be opened; either counts as not
    // there.
    const std::optional<std::optional<QByteArray>> read = WithinAnswerTime([folder = folder_, path] {
        const QFileInfo info(folder + path);
        const QString file = info.canonicalFilePath();
        std::optional<QByteArray> bytes;
        // The slash matters: with the folder /a/game, /a/game2/x is refused, and the folder itself
        // is not a file.
        if (file.isEmpty() || !file.startsWith(folder + QLatin1Char('/')) || !info.isFile())
            return bytes;
        const ReadOnlyFile opened(file);
        QFile source;
        if (opened.IsOpen() && source.open(opened.Descriptor(), QIODevice::ReadOnly))
            bytes = source.readAll();
        return bytes;
    });
    if (!read || !*read)
        return false;
    body = **read;
    return true;
}

void SchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    const QString host = url.host();
    const QString path = url.path();
    QByteArray body;
    bool found = false;
    if (host == QLatin1String("game")) {
        // Only the movie's exact path is the movie; any other game path is read from the folder,
        // decoded so %20 matches a space in a file name.
        found = !movieName_.isEmpty() && path == QLatin1Char('/') + movieName_;
        if (found)
            body = movie_;
        else
            found = ReadBeside(url.path(QUrl::FullyDecoded), body);
    } else if (host == QLatin1String("app")) {
        QString file;
        if (path == QLatin1String("/player.html"))
            file = QStringLiteral(":/player/player.html");
        else if (path == QLatin1String("/qwebchannel.js"))
            file = QStringLiteral(":/qtwebchannel/qwebchannel.js");
        else if (path == QLatin1String("/save")) {
            const QUrlQuery query(url);
            // Found only when the sink wrote the object, so otherwise the page's fetch fails and
            // it knows the save did not happen.
            found = saveSink_ && saveSink_(query.queryItemValue(QStringLiteral("load")).toInt(),
                                           query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded),
                                           query.queryItemValue(QStringLiteral("value"), QUrl::FullyDecoded));
            if (found)
                body = "ok";
        } else if (path == QLatin1String("/reading")) {
            const QUrlQuery query(url);
            if (readingSink_)
                readingSink_(query.queryItemValue(QStringLiteral("load")).toInt(),
                             query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded),
                             query.hasQueryItem(QStringLiteral("stopped")));
            // Answered ok whether or not a sink is set.
            body = "ok";
            found = true;
        } else if (path.startsWith(QLatin1String("/fonts/"))) {
            // mid(7) drops "/fonts/"; a font with no bytes counts as not found.
            if (const auto font = fonts_.constFind(path.mid(7)); font != fonts_.constEnd())
                body = (*font)();
            found = !body.isEmpty();
        } else if (path.startsWith(QLatin1String("/ruffle/"))) {
            const QString name = path.mid(8);
            // Refusing a slash or a leading dot keeps the name to a file directly in the runtime
            // directory, never ../ or a subfolder.
            if (!name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1Char('.')))
                file = runtimeDirectory_ + QLatin1Char('/') + name;
        }
        // The file name stays empty for save, reading and fonts, so no file is opened and their
        // body stands.
        QFile source(file);
        if (!file.isEmpty() && source.open(QIODevice::ReadOnly)) {
            body = source.readAll();
            found = true;
        }
    }
    if (!found) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto* reply = new QBuffer(job);  // owned by the job
    reply->setData(body);
    job->reply(TypeOf(path), reply);
}
