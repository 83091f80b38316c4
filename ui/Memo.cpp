#include "ui/Memo.h"

#include "base/Exceptions.h"
#include "base/Layout.h"
#include "ui/AccessibleText.h"

#include <memory>
#include <utility>

TMemo::TMemo(TForm& owner) : TWinControl(owner, std::make_unique<QPlainTextEdit>())
{
    QPlainTextEdit* editor = Editor();
    editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    editor->setLineWidth(2);
    editor->setTabChangesFocus(true);
    editor->setFocusPolicy(Qt::StrongFocus);
    MakeTextBoxAccessible(*editor);
    SetBounds(0, 0, 185, 89);
    Settings().Add<QStringList>(QStringLiteral("Lines.Strings"),
                                [this](const QStringList& lines) { storedLines_ = lines; });
    Settings().Add<bool>(QStringLiteral("ReadOnly"), [this](bool readOnly) { SetReadOnly(readOnly); });
    // Kept as data: the input method is this platform's choice.
    Settings().Add<QString>(QStringLiteral("ImeName"),
                            [this](const QString& ime) { Editor()->setProperty("ImeName", ime); });
}

QPlainTextEdit* TMemo::Editor() const { return static_cast<QPlainTextEdit*>(Widget()); }

QStringList TMemo::Lines() const
{
    const QString text = inEditor_ ? Editor()->toPlainText() : storedLines_.join(QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

bool TMemo::ReadOnly() const { return Editor()->isReadOnly(); }

void TMemo::SetReadOnly(bool readOnly)
{
    Editor()->setReadOnly(readOnly);
    // Read-only text can still be selected, with the mouse or the keys.
    if (readOnly)
        Editor()->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TMemo::AboutToShow()
{
    if (std::exchange(inEditor_, true))
        return;
    ShowFont();
    Editor()->setPlainText(storedLines_.join(QLatin1Char('\n')));
}

void TMemo::FontChanged()
{
    if (inEditor_)
        ShowFont();
}

void TMemo::ShowFont()
{
    TWinControl::FontChanged();
    QPalette palette = Editor()->palette();
    palette.setColor(QPalette::Text, EffectiveFont().Color);
    palette.setColor(QPalette::Base, Colors::Window());
    // As in a classic text box, a selection shows only while the memo has the
    // focus: without it the text is drawn as if nothing were selected.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Colors::Window());
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, EffectiveFont().Color);
    Editor()->setPalette(palette);
}
