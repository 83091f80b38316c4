#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QWebEngineUrlSchemeHandler>
#include <functional>
#include <utility>

// The program's own scheme, the only one the player's page may use:
//   learn3a://app/player.html        the page that hosts the emulator
//   learn3a://app/qwebchannel.js     the page's side of the channel to the program
//   learn3a://app/ruffle/<file>      the emulator's runtime
//   learn3a://app/fonts/<name>       the fonts device text is drawn with
//   learn3a://game/<name>            the movie last handed over, under its own name
//   learn3a://game/<path>            files of the movie's folder and below, read-only
//   learn3a://app/save?load=&name=&value=
//                                    a shared object the movie flushes, answered
//                                    "ok" once written: the page asks and waits
//   learn3a://app/reading?load=&name=[&stopped=1]
//                                    the shared object the emulator is reading
//                                    (none: an empty name), or that it stopped
//                                    with an error while reading
// Nothing else of the file system can be reached.
class SchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    static constexpr const char* kScheme = "learn3a";
    static const QString kPageUrl;

    // The contents of a font served under fonts/, by name.
    using FontSource = std::function<QByteArray()>;
    // Writes a flushed shared object (the bytes in base64) for the movie of
    // that load; false when it was not written.
    using SaveSink = std::function<bool(int load, const QString& name, const QString& base64)>;

    SchemeHandler(QString runtimeDirectory, QMap<QString, FontSource> fonts, QObject* parent = nullptr);
    // Registers the scheme with the web engine; before it is first used.
    static void Register();

    // The movie the page may fetch, the folder beside it, and the address
    // the movie is served at.
    QString SetMovie(const QByteArray& movie, const QString& name, const QString& folder);
    void SetSaveSink(SaveSink sink) { saveSink_ = std::move(sink); }
    using ReadingSink = std::function<void(int load, const QString& name, bool stopped)>;
    void SetReadingSink(ReadingSink sink) { readingSink_ = std::move(sink); }
    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    // A file of the movie's folder or below, by its path in the address.
    bool ReadBeside(const QString& path, QByteArray& body) const;

    QString runtimeDirectory_;
    QMap<QString, FontSource> fonts_;
    QByteArray movie_;
    QString movieName_;
    QString folder_;  // canonical
    SaveSink saveSink_;
    ReadingSink readingSink_;
};
