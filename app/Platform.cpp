#include "app/Platform.h"

#include "ui/Types.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QStyleFactory>

void PreparePlatform()
{
    // What the game player's web engine needs before the platform starts;
    // the engine itself is loaded only with the games screen.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The game view is composed in software: through OpenGL a software
    // rasteriser kept some 2 MB for every game started and was slower too,
    // and a 721x609 game needs no GPU.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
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

    // The Song typeface of the designs, and the screens' default font.
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               {QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                                QStringLiteral("Noto Serif CJK SC")});
    QFont::insertSubstitutions(QStringLiteral("SimSun"), {QStringLiteral("AR PL UMing CN")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}

ProgramPlatform::ProgramPlatform(const char* programName)
{
    argv_[0] = const_cast<char*>(programName ? programName : "learn3a");
    PreparePlatform();
    application_ = std::make_unique<QApplication>(argc_, argv_);
    ConfigurePlatform();
    if (messages_.load(QLocale(), QStringLiteral("learn3a"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&messages_);
    if (platformMessages_.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&platformMessages_);
}

ProgramPlatform::~ProgramPlatform() = default;
