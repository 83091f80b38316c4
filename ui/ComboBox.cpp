#include "ui/ComboBox.h"

#include "base/Exceptions.h"
#include "base/Layout.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <memory>

TComboBox::TComboBox(TForm& owner) : TWinControl(owner, std::make_unique<QComboBox>())
{
    QComboBox* combo = Combo();
    combo->setInsertPolicy(QComboBox::NoInsert);  // typing never adds entries
    combo->setMaxVisibleItems(8);
    combo->setFocusPolicy(Qt::StrongFocus);
    SetBounds(0, 0, 145, 21);
    // A pick in the list puts the entry's text into the text part, then fires.
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), this, [this] { Fire(OnChange); });
    combo->installEventFilter(this);

    // Text and entries reach the selector once all its settings are read
    // (Loaded), so its text is laid out once, in its own font.
    Settings().Add<QString>(QStringLiteral("Text"), [this](const QString& text) { storedText_ = text; });
    Settings().Add<QStringList>(QStringLiteral("Items.Strings"),
                                [this](const QStringList& items) { storedItems_ = items; });
    // Kept as data: no effect with an editable selector, nor on an input
    // method this platform chooses itself.
    Settings().Add<int>(QStringLiteral("ItemHeight"),
                        [this](int height) { Combo()->setProperty("ItemHeight", height); });
    Settings().Add<QString>(QStringLiteral("ImeName"),
                            [this](const QString& ime) { Combo()->setProperty("ImeName", ime); });
    Settings().AddEvent(QStringLiteral("OnChange"), OnChange);
}

void TComboBox::MakeTextPart()
{
    QComboBox* combo = Combo();
    if (combo->isEditable())
        return;
    auto* textPart = new QLineEdit(combo);  // owned by the combo box, made in its font
    QWidget::setTabOrder(combo, textPart);  // next to it in the focus chain, as if made with it
    combo->setLineEdit(textPart);
    combo->setCompleter(nullptr);  // completion follows the rules below instead
    // Keys typed into the running program reach the combo box (the line
    // edit's focus proxy), which hands them to the line edit directly; keys
    // sent to the line edit itself come there. Either way they are seen.
    combo->lineEdit()->installEventFilter(this);
    // Keys reach the open list before its own handling (a filter installed
    // later runs first).
    combo->view()->installEventFilter(this);
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, this, &TComboBox::TextEdited);
    if (combo->currentIndex() < 0)
        combo->setEditText(storedText_);
}

bool TComboBox::ListKey(QKeyEvent* key)
{
    QComboBox* combo = Combo();
    QAbstractItemView* list = combo->view();
    switch (key->key()) {
    case Qt::Key_Down:
        // A list opened with no entry current starts at the first.
        if (!list->currentIndex().isValid() && combo->count() > 0 && key->modifiers() == Qt::NoModifier) {
            list->setCurrentIndex(combo->model()->index(0, combo->modelColumn()));
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The entry the list shows becomes current; the change fires only if
        // typing has not made it current already.
        const int row = list->currentIndex().isValid() ? list->currentIndex().row() : -1;
        combo->hidePopup();
        if (row >= 0 && row != ItemIndex())
            Pick(row);
        return true;
    }
    case Qt::Key_Backspace: break;
    default:
        // Anything but text goes to the list (arrows, pages, Escape ...).
        if (key->text().isEmpty() || !key->text().at(0).isPrint() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
    }
    // Text goes to the text part, as with the list closed; the list shows
    // the entry the completion made current. The first key after the list
    // dropped down replaces the whole text, as when the selector is reached
    // with Tab.
    if (!typedSinceOpen_)
        combo->lineEdit()->selectAll();
    typedSinceOpen_ = true;
    QCoreApplication::sendEvent(combo->lineEdit(), key);
    list->setCurrentIndex(ItemIndex() >= 0 ? combo->model()->index(ItemIndex(), combo->modelColumn()) : QModelIndex());
    return true;
}

bool TComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (Combo()->isEditable() && watched == Combo()->view()) {
        if (event->type() == QEvent::Show)
            typedSinceOpen_ = false;
        // The list takes Enter as a shortcut, before it is a key press.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::ShortcutOverride && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            return ListKey(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::KeyPress)
            return ListKey(static_cast<QKeyEvent*>(event));
    }
    if (watched == Combo() || watched == Combo()->lineEdit()) {
        const QLineEdit* edit = Combo()->lineEdit();
        switch (event->type()) {
        case QEvent::KeyPress:
            backspace_ = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace;
            lengthBefore_ = int(edit->text().size() - edit->selectedText().size());
            break;
        case QEvent::KeyRelease:
            // A Backspace that changed nothing (an empty text part) leaves
            // nothing behind for the next edit.
            backspace_ = false;
            break;
        case QEvent::InputMethod: {
            // An input method composes in the text part (its preedit), then
            // commits: only what it commits is typed text.
            const auto* input = static_cast<QInputMethodEvent*>(event);
            composing_ = !input->preeditString().isEmpty();
            if (!input->commitString().isEmpty()) {
                backspace_ = false;
                lengthBefore_ = int(edit->text().size() - edit->selectedText().size());
            }
            break;
        }
        default: break;
        }
    }
    return TWinControl::eventFilter(watched, event);
}

void TComboBox::SetCurrentKeepingText(int index, const QString& text)
{
    QComboBox* combo = Combo();
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index);
    combo->setEditText(text);
}

void TComboBox::TextEdited(const QString& text)
{
    // Setting the text now would end the input method's composing and lose
    // what the pupil is writing; its commit comes here as typed text.
    if (composing_)
        return;
    QLineEdit* edit = Combo()->lineEdit();
    const bool typed = !backspace_ && text.size() > lengthBefore_;
    if (backspace_) {
        backspace_ = false;
        const int cursor = edit->cursorPosition();
        SetCurrentKeepingText(-1, text);
        edit->setCursorPosition(cursor);
        Fire(OnChange);
        return;
    }
    if (typed && edit->cursorPosition() == text.size() && !text.isEmpty()) {
        const int match = Combo()->findText(text, Qt::MatchStartsWith);  // case-insensitive
        if (match >= 0) {
            const bool changed = match != ItemIndex();
            const QString entry = Combo()->itemText(match);
            SetCurrentKeepingText(match, entry);
            edit->setSelection(int(entry.size()), -int(entry.size() - text.size()));
            if (changed)
                Fire(OnChange);
            return;
        }
    }
    // Text that is no entry's beginning: no entry is current.
    const int cursor = edit->cursorPosition();
    SetCurrentKeepingText(-1, text);
    edit->setCursorPosition(cursor);
    Fire(OnChange);
}

QComboBox* TComboBox::Combo() const { return static_cast<QComboBox*>(Widget()); }

int TComboBox::ItemIndex() const { return Combo()->currentIndex(); }

void TComboBox::SetItemIndex(int index)
{
    MakeTextPart();
    Combo()->setCurrentIndex(index);
    if (index < 0)
        Combo()->setEditText(QString());
}

void TComboBox::Pick(int index)
{
    MakeTextPart();
    Combo()->setCurrentIndex(index);
    emit Combo()->activated(index);
}

QString TComboBox::Text() const { return Combo()->isEditable() ? Combo()->currentText() : storedText_; }

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < Combo()->count(); ++i)
        items << Combo()->itemText(i);
    return items;
}

int TComboBox::DropDownCount() const { return Combo()->maxVisibleItems(); }

void TComboBox::Loaded()
{
    QComboBox* combo = Combo();
    combo->clear();
    combo->addItems(storedItems_);
    combo->setCurrentIndex(-1);
}

void TComboBox::AboutToShow()
{
    // Made once the entries are in, in the selector's own font: Qt makes the
    // first entry current when the list fills, and a text part would lay out
    // that entry's text only to have it replaced.
    MakeTextPart();
}

void TComboBox::FontChanged()
{
    TWinControl::FontChanged();
    QPalette palette = Combo()->palette();
    palette.setColor(QPalette::Text, EffectiveFont().Color);
    palette.setColor(QPalette::ButtonText, EffectiveFont().Color);
    palette.setColor(QPalette::Base, Colors::Window());
    Combo()->setPalette(palette);
}
