#pragma once

#include <QApplication>
#include <QTranslator>
#include <memory>

// Before the platform starts: what the game player's web engine needs.
void PreparePlatform();

// Sets up the widget platform the way the screens were designed for: the
// classic look and colours, and installed fonts in place of the designed ones.
void ConfigurePlatform();

// The platform as the program runs on it, in the order it must be set up:
// the web engine's needs, the application, the look, the translations.
// The program takes no command-line arguments, so the platform sees none of
// them either (Qt would otherwise act on -style, -platform, -qwindowtitle ...):
// only the program's own name is passed on.
class ProgramPlatform {
public:
    explicit ProgramPlatform(const char* programName);
    ~ProgramPlatform();

private:
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> application_;
    // The program's messages and Qt's own (the boxes' buttons) in the
    // user's language; English where there is no translation.
    QTranslator messages_;
    QTranslator platformMessages_;
};
