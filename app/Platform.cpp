#include "app/Platform.h"

#include "base/Types.h"

#include "ui/AccessibleScreens.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <unistd.h>
#include <future>

void PreparePlatform()
{
    // On a Wayland session with XWayland (DISPLAY set), the program runs on
    // X11 unless the user chose a platform: there the window rules hold
    // (an error box raised over every screen, one taskbar entry, positions
    // kept, minimizing seen), which Wayland leaves to its compositor. Only
    // an X display that cannot be reached leaves it to Wayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    // The program draws everything in software: its screens, and the game
    // player's view (the scene graph's software back end). With no OpenGL on
    // the X display, Qt loads no OpenGL driver (Mesa's software rasteriser is
    // large), and through OpenGL a software rasteriser also kept memory for
    // every game started. A 721x609 game needs no GPU.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    // A stream on a sound server (PulseAudio, PipeWire's pulse server) is
    // given room for 60 ms: SDL asks for a single mixing period, which a
    // busy machine overruns, and the sound then has gaps.
    if (qEnvironmentVariableIsEmpty("PULSE_LATENCY_MSEC"))
        qputenv("PULSE_LATENCY_MSEC", "60");
    // The web engine, loaded later with the games screen, expects this of
    // the platform (without it, it fails to start).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void ConfigurePlatform()
{
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);

    QPalette palette = QApplication::palette();
    for (const auto role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, Colors::BtnFace());
    palette.setColor(QPalette::Base, Colors::Window());
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, Colors::WindowText());
    QApplication::setPalette(palette);

    // The Song typeface of the designs, and the screens' default font, each
    // by those of its stand-ins installed here, the first of them first.
    const QStringList installed = QFontDatabase::families();
    const auto substitute = [&installed](const QString& designed, const QStringList& standIns) {
        QStringList present;
        for (const QString& family : standIns)
            if (installed.contains(family, Qt::CaseInsensitive))
                present << family;
        QFont::insertSubstitutions(designed, present);
    };
    substitute(QStringLiteral("宋体"), {QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                                        QStringLiteral("Noto Serif CJK SC")});
    substitute(QStringLiteral("SimSun"), {QStringLiteral("AR PL UMing CN")});
    substitute(QStringLiteral("MS Sans Serif"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}

namespace {

QtMessageHandler platformHandler = nullptr;
const char* startingProgram = "learn3a";
bool displayRefused = false;
int heldErrors = -1;  // what was written to standard error while the platform started
int realErrors = -1;  // standard error itself meanwhile

// Standard error is held while the platform starts: the X libraries write
// their own words on a refused connection there, which the one line says
// better. Once started, what was held is written out.
void HoldErrors()
{
    std::fflush(stderr);
    heldErrors = ::memfd_create("learn3a-start", MFD_CLOEXEC);
    realErrors = heldErrors >= 0 ? ::fcntl(2, F_DUPFD_CLOEXEC, 3) : -1;
    if (realErrors >= 0)
        ::dup2(heldErrors, 2);
}

void ReleaseErrors(bool writeOut)
{
    if (realErrors < 0)
        return;
    std::fflush(stderr);
    ::dup2(realErrors, 2);
    char buffer[4096];
    ssize_t n = 0;
    off_t at = 0;
    while (writeOut && (n = ::pread(heldErrors, buffer, sizeof buffer, at)) > 0) {
        [[maybe_unused]] const ssize_t written = ::write(2, buffer, size_t(n));
        at += n;
    }
    ::close(realErrors);
    ::close(heldErrors);
    realErrors = heldErrors = -1;
}

// While the platform starts: a display that cannot be reached (none named,
// or one that refuses the connection) ends the program with one line naming
// it and exit code 1, where Qt would explain at length and abort with a core
// file. Any other failure to start ends it with Qt's own line, and code 1.
void OnStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const char* category = context.category ? context.category : "";
    if (qstrcmp(category, "qt.qpa.xcb") == 0 && message.contains(QLatin1String("could not connect to display"))) {
        displayRefused = true;
        return;
    }
    if (type == QtFatalMsg) {
        ReleaseErrors(!displayRefused);
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray name = QFileInfo(QString::fromLocal8Bit(startingProgram)).fileName().toLocal8Bit();
        if (!displayRefused)
            std::fprintf(stderr, "%s: %s\n", name.constData(), message.toLocal8Bit().constData());
        else if (display.isEmpty())
            std::fprintf(stderr, "%s: no display to show the program on (DISPLAY is not set)\n", name.constData());
        else
            std::fprintf(stderr, "%s: cannot open the display \"%s\"\n", name.constData(), display.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (displayRefused && qstrcmp(category, "qt.qpa.plugin") == 0)
        return;  // "could not load the platform plugin": the display's refusal, said above
    if (platformHandler)
        platformHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

ProgramPlatform::ProgramPlatform(const char* programName)
{
    argv_[0] = const_cast<char*>(programName ? programName : "learn3a");
    startingProgram = argv_[0];
    PreparePlatform();
    // Fontconfig reads its configuration and font lists while the
    // platform connects to the display. The look's font stand-ins need them:
    // waited for first, Qt's own start of fontconfig finds it done instead of
    // reading it all a second time beside it.
    const auto fonts = std::async(std::launch::async, [] { FcInit(); });
    platformHandler = qInstallMessageHandler(OnStartMessage);
    HoldErrors();
    MakeScreensAccessible();  // before the accessibility bridge first asks
    application_ = std::make_unique<QApplication>(argc_, argv_);
    ReleaseErrors(true);
    qInstallMessageHandler(platformHandler);
    fonts.wait();
    ConfigurePlatform();
    if (messages_.load(QLocale(), QStringLiteral("learn3a"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&messages_);
    if (platformMessages_.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&platformMessages_);
}

ProgramPlatform::~ProgramPlatform() = default;
