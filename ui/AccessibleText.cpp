/*
 * Gives each marked plain text box one accessible object that answers for the whole box: its text
 * as the value, its caret, its single selection, and where its characters lie on screen. The first
 * call of MakeTextBoxAccessible installs a factory, and every call marks the box with a property.
 * When Qt asks for the box's interface, the factory sees the mark and builds a TextBoxAccessible,
 * which reads the box's live text on every query.
 */
#include "ui/AccessibleText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

constexpr const char* kFlattened = "learn3a_flattened_text";

class TextBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TextBoxAccessible(QPlainTextEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                               : QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = Box()->isReadOnly();
        s.editable = !s.readOnly;
        s.multiLine = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? Text() : QAccessibleWidget::text(t);
    }
    // Reporting no children keeps the viewport and scroll bars out of the tree, so the box is one
    // leaf.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // A box has at most one selection, so any index but 0, or no selection at all, reports the
    // empty range 0 to 0.
    void selection(int index, int* start, int* end) const override
    {
        const QTextCursor c = Box()->textCursor();
        *start = index == 0 && c.hasSelection() ? c.selectionStart() : 0;
        *end = index == 0 && c.hasSelection() ? c.selectionEnd() : 0;
    }
    int selectionCount() const override { return Box()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override
    {
        QTextCursor c = Box()->textCursor();
        c.clearSelection();
        Box()->setTextCursor(c);
    }
    void setSelection(int, int start, int end) override
    {
        QTextCursor c = CursorAt(start);
        c.setPosition(Clamped(end), QTextCursor::KeepAnchor);
        Box()->setTextCursor(c);
    }
    int cursorPosition() const override { return Box()->textCursor().position(); }
    void setCursorPosition(int position) override { Box()->setTextCursor(CursorAt(position)); }
    QString text(int start, int end) const override { return Text().mid(start, end - start); }
    int characterCount() const override { return int(Text().size()); }
    // An offset at the end of the text, such as 3 in "abc", has no character to measure, so the
    // rectangle is 1 pixel wide at the caret; its corner is mapped from viewport to screen
    // coordinates.
    QRect characterRect(int offset) const override
    {
        const QRect caret = Box()->cursorRect(CursorAt(offset));
        const QString character = Text().mid(offset, 1);
        const int width = character.isEmpty() ? 1 : Box()->fontMetrics().horizontalAdvance(character);
        return QRect(Box()->viewport()->mapToGlobal(caret.topLeft()), QSize(width, caret.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return Box()->cursorForPosition(Box()->viewport()->mapFromGlobal(point)).position();
    }
    // The caret is moved to start only so that ensureCursorVisible scrolls there; the saved
    // cursor, selection included, is then put back, and the end offset is not used.
    void scrollToSubstring(int start, int) override
    {
        const QTextCursor kept = Box()->textCursor();
        Box()->setTextCursor(CursorAt(start));
        Box()->ensureCursorVisible();
        Box()->setTextCursor(kept);
    }
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

private:
    QPlainTextEdit* Box() const { return static_cast<QPlainTextEdit*>(widget()); }
    QString Text() const { return Box()->toPlainText(); }
    // Keeps offsets from assistive technology inside the text: with "abc", 7 becomes 3 and -2
    // becomes 0.
    int Clamped(int offset) const { return qBound(0, offset, characterCount()); }
    QTextCursor CursorAt(int offset) const
    {
        QTextCursor c(Box()->document());
        c.setPosition(Clamped(offset));
        return c;
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    auto* box = qobject_cast<QPlainTextEdit*>(object);
    // Returning null for any other object lets Qt fall back to its other factories.
    return box && box->property(kFlattened).toBool() ? new TextBoxAccessible(box) : nullptr;
}

}  // namespace

void MakeTextBoxAccessible(QPlainTextEdit& box)
{
    // The static's initialiser runs once, so the factory is installed on the first call only,
    // however many boxes follow.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed)
    box.setProperty(kFlattened, true);
}
