#include "app/Platform.h"

#include "ui/Types.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QStyleFactory>
#include <fontconfig/fontconfig.h>
#include <future>

void PreparePlatform()
{
    // The program draws everything in software: its screens, and the game
    // player's view (the scene graph's software back end). With no OpenGL on
    // the X display, Qt loads no OpenGL driver (Mesa's software rasteriser
    // alone took some 40 MB), and through OpenGL a software rasteriser also
    // kept some 2 MB for every game started. A 721x609 game needs no GPU.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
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

ProgramPlatform::ProgramPlatform(const char* programName)
{
    argv_[0] = const_cast<char*>(programName ? programName : "learn3a");
    PreparePlatform();
    // Fontconfig reads its configuration and font lists (some 5 ms) while the
    // platform connects to the display. The look's font stand-ins need them:
    // waited for first, Qt's own start of fontconfig finds it done instead of
    // reading it all a second time beside it.
    const auto fonts = std::async(std::launch::async, [] { FcInit(); });
    application_ = std::make_unique<QApplication>(argc_, argv_);
    fonts.wait();
    ConfigurePlatform();
    if (messages_.load(QLocale(), QStringLiteral("learn3a"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&messages_);
    if (platformMessages_.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&platformMessages_);
}

ProgramPlatform::~ProgramPlatform() = default;
