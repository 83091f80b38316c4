#pragma once

#include "ui/Controls.h"

#include <QComboBox>

class QKeyEvent;

// A selector: an editable text part with a drop-down list below it. No entry
// is current at first and the text part shows the stored prompt text. The
// entries are in once the layout's settings are all read (Loaded); the text
// part is made when the screen is first about to be shown, or when the
// selection is first changed, so a screen that stays hidden lays out no text.
class TComboBox : public TWinControl {
    Q_OBJECT
public:
    explicit TComboBox(TForm& owner);
    QComboBox* Combo() const;
    // The current entry, counted from 0; -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // A pick in the drop-down list, as the user makes it: the entry becomes
    // current, its text goes into the text part, and the change fires.
    void Pick(int index);
    QString Text() const;
    QStringList Items() const;
    int DropDownCount() const;
    void Loaded() override;
    void AboutToShow() override;

    TNotifyEvent OnChange;

protected:
    void FontChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Typing: a typed beginning of an entry completes to the first such entry
    // (letter case ignored) with the rest selected; Backspace clears the
    // current entry. What an input method commits is typed text; what it is
    // still composing is left alone.
    void TextEdited(const QString& text);
    // A key pressed while the list is open; true when it was taken here.
    bool ListKey(QKeyEvent* key);
    void MakeTextPart();
    void SetCurrentKeepingText(int index, const QString& text);

    QString storedText_;
    QStringList storedItems_;
    bool backspace_ = false;
    bool composing_ = false;       // an input method's preedit is in the text part
    int lengthBefore_ = 0;         // text length before the edit, less any selection
    bool typedSinceOpen_ = false;  // a key has gone to the text part since the list dropped down
};
