#pragma once
// A text box for assistive technology as one object: its text, caret and
// selection, without the parts of the scroll area that carry it (a
// nameless viewport, scroll bars that are never shown).

class QPlainTextEdit;

// Called for every text box of a screen; the factory is installed once.
void MakeTextBoxAccessible(QPlainTextEdit& box);
