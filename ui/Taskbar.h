#pragma once

#include <QString>

class QWidget;

// Keeps a screen's window off the taskbar, so the program shows one taskbar
// entry for all its screens, the main window's. Must be called before the
// window is first shown. On X11 a window state says so; a Wayland session
// has no such state, so there the window belongs to the main window (a
// transient child, kept above it and left off the taskbar).
void KeepOffTaskbar(QWidget& window, QWidget& mainWindow);

// Sets the name a taskbar or dock shows for the window (its icon name),
// which for the program is its title, while the window's caption stays.
void SetTaskbarLabel(QWidget& window, const QString& label);

// Raises and activates the window as a taskbar does when the user picks it
// there. For a window the user has just reached (a click on the screen an
// error box blocks): a window manager that guards against windows taking
// the focus (KWin) refuses an application's own request, but not this one.
void BringToFront(QWidget& window);
