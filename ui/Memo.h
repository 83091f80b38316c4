#pragma once

#include "ui/Controls.h"

#include <QPlainTextEdit>

// A multi-line text box with a sunken border: its lines wrap at the box's
// width and there are no scroll bars. Its font and lines reach the editor
// when its screen is first about to be shown: a screen that stays hidden
// lays out no text (each size of the Song-style face is a font engine and
// its glyphs are emboldened one by one).
class TMemo : public TWinControl {
    Q_OBJECT
public:
    explicit TMemo(TForm& owner);
    QPlainTextEdit* Editor() const;
    QStringList Lines() const;
    bool ReadOnly() const;
    void AboutToShow() override;

protected:
    void FontChanged() override;

private:
    void SetReadOnly(bool readOnly);
    void ShowFont();
    QStringList storedLines_;
    bool inEditor_ = false;  // font and lines are in the editor
};
