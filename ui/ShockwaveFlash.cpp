#include "ui/ShockwaveFlash.h"

#include "base/AnswerTime.h"
#include "base/ContentFile.h"
#include "base/ReadOnlyFile.h"
#include "base/Exceptions.h"
#include "ui/GamePlayer.h"
#include "base/Layout.h"
#include "base/Types.h"
#include "ui/LoadingSign.h"
#include "ui/Logging.h"
#include "ui/MovieCheck.h"
#include "ui/PlayerRuntimeFiles.h"
#include "ui/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <exception>
#include <optional>
#include <utility>

QString GamePlayerModulePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/player/learn3a-player.so");
}

QString GamePlayerRuntimeDirectory() { return QCoreApplication::applicationDirPath() + QStringLiteral("/ruffle"); }

TShockwaveFlash::TShockwaveFlash(TForm& owner) : TWinControl(owner, std::make_unique<QWidget>())
{
    // The area itself takes no focus: its player's view does, once it has a movie.
    Widget()->setFocusPolicy(Qt::NoFocus);
    SetBounds(0, 0, 192, 192);
    Settings().Add(QStringLiteral("ControlData"), [this](const LayoutValue& v) {
        if (v.kind != LayoutValue::Kind::Bytes)
            InvalidValue();
        controlData_ = v.bytes;
    });
}

// The player (and its view, a child of the control's widget) goes first.
TShockwaveFlash::~TShockwaveFlash() { player_.reset(); }

void TShockwaveFlash::Loaded()
{
    // The player must be complete on this machine, or the screen cannot be
    // built: its module and every file of its runtime.
    bool complete = QFileInfo(GamePlayerModulePath()).isFile();
    for (const char* file : kPlayerRuntimeFiles)
        complete =
            complete && QFileInfo(GamePlayerRuntimeDirectory() + QLatin1Char('/') + QLatin1String(file)).isFile();
    if (!complete)
        throw EOleSysError(tr("Class not registered"));
}

void TShockwaveFlash::FirstShown()
{
    if (!player_)
        StartPlayer();
}

void TShockwaveFlash::Prepare()
{
    if (player_)
        return;
    try {
        StartPlayer();
    } catch (const std::exception&) {
        // Told when the screen is shown, which tries again.
    }
}

void TShockwaveFlash::StartPlayer()
{
    module_.setFileName(GamePlayerModulePath());
    auto* factory = qobject_cast<GamePlayerModule*>(module_.instance());
    if (!factory) {
        qCWarning(lcUi).noquote() << "the game player module did not load:" << module_.errorString();
        throw EOleSysError(QStringLiteral("OLE control activation failed"));
    }
    loading_ = std::make_unique<LoadingSign>(*Widget(), Colors::BtnFace(), Colors::WindowText());
    GamePlayerEvents events;
    events.playing = [this] {
        playing_ = true;
        loading_->hide();
    };
    events.failed = [this](const QString& message) {
        loading_->hide();
        // The player's failure comes after the handler that asked for the
        // movie has returned; it is shown like any other.
        Shell::Current().HandleException(std::make_exception_ptr(EOleException(message)));
    };
    player_ = factory->CreatePlayer(*Widget(), ParseControlData(controlData_), GamePlayerRuntimeDirectory(),
                                    std::move(events));
}

void TShockwaveFlash::ProgramEnding()
{
    if (player_)
        player_->Finish();
}

void TShockwaveFlash::SetMovie(const QString& path)
{
    struct Read {
        bool opened = false;
        QByteArray bytes;
        QString folder;
    };
    const std::optional<Read> read = WithinAnswerTime([path] {
        Read movie;
        const ReadOnlyFile opened(ResolveContentFile(path));
        QFile file;
        movie.opened = opened.IsOpen() && file.open(opened.Descriptor(), QIODevice::ReadOnly);
        if (movie.opened)
            movie.bytes = file.readAll();
        movie.folder = QFileInfo(ResolveContentFile(path)).absolutePath();
        return movie;
    });
    const QString shown = QDir::toNativeSeparators(path);
    if (!read)
        throw EOleException(tr("The movie %1 does not answer: the disk or network share it is on has stopped "
                               "responding")
                                .arg(shown));
    if (!read->opened)
        throw EOleException(tr("The movie %1 cannot be opened").arg(shown));
    switch (CheckFlashMovie(read->bytes)) {
    case MovieFault::NotAMovie: throw EOleException(tr("The file %1 is not a Flash movie").arg(shown));
    case MovieFault::Damaged: throw EOleException(tr("The movie %1 is damaged or incomplete").arg(shown));
    case MovieFault::None: break;
    }
    movie_ = path;
    movieBytes_ = read->bytes;
    movieFolder_ = read->folder;
}

void TShockwaveFlash::Play()
{
    if (!player_)
        throw EOleSysError(QStringLiteral("OLE control activation failed"));
    if (movie_.isEmpty())
        return;
    playing_ = false;
    ++loads_;
    // A slow machine may take a while, and the pupil sees that it is coming.
    loading_->Show(tr("Loading the game…"));
    player_->Load(movieBytes_, QFileInfo(movie_).fileName(), movieFolder_);
}

QWidget* TShockwaveFlash::View() const { return player_ ? player_->View() : nullptr; }
