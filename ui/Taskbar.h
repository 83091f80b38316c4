#pragma once

#include <QString>

class QWidget;

// Keeps a screen's window off the taskbar, so the program shows one taskbar
// entry for all its screens. Must be called before the window is first shown.
void KeepOffTaskbar(QWidget& window);

// Sets the name a taskbar or dock shows for the window (its icon name),
// which for the program is its title, while the window's caption stays.
void SetTaskbarLabel(QWidget& window, const QString& label);
