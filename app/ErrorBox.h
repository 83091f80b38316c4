#pragma once

#include <QString>

class QWidget;

// Shows the program's error box and waits until it is dismissed: the stop
// icon, one OK button, modal to the whole program. The box is wide enough
// for its whole title, its text wraps at a comfortable width, and its frame
// offers neither minimize nor maximize. `owner` (may be null) is the screen
// it stands over.
void ShowErrorBox(const QString& title, const QString& text, QWidget* owner);
