/*
 * Wraps a push button that also clicks on Enter as a layout control, turning the button's click,
 * pointer entry and focus into the control's bound events.
 */
#include "ui/BitBtn.h"

#include "base/Layout.h"

#include <QEvent>
#include <QKeyEvent>
#include <memory>

void ClassicButton::keyPressEvent(QKeyEvent* event)
{
    // An auto-repeated Enter from a held key is not clicked here but passed to the base handler.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

TBitBtn::TBitBtn(TForm& owner) : TWinControl(owner, std::make_unique<ClassicButton>())
{
    Button()->setAutoDefault(false);
    Button()->setFocusPolicy(Qt::StrongFocus);
    SetBounds(0, 0, 75, 25);
    QObject::connect(Button(), &QPushButton::clicked, this, [this] { Fire(OnClick); });
    Settings().Add<QString>(QStringLiteral("Caption"), [this](const QString& caption) { Button()->setText(caption); });
    Settings().AddEvent(QStringLiteral("OnClick"), OnClick);
    Settings().AddEvent(QStringLiteral("OnMouseEnter"), OnMouseEnter);
    Settings().AddEvent(QStringLiteral("OnEnter"), OnEnter);
    // Watches the button itself for pointer entry and focus; the filter passes every event on, so
    // the button still receives them.
    Button()->installEventFilter(this);
}

bool TBitBtn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Button()) {
        if (event->type() == QEvent::Enter)
            Fire(OnMouseEnter);
        else if (event->type() == QEvent::FocusIn)
            Fire(OnEnter);
    }
    return TWinControl::eventFilter(watched, event);
}

QPushButton* TBitBtn::Button() const { return static_cast<QPushButton*>(Widget()); }

QString TBitBtn::Caption() const { return Button()->text(); }

void TBitBtn::FontChanged()
{
    TWinControl::FontChanged();
    // Only the caption colour is taken from the font here; the base has already set the font
    // itself.
    QPalette palette = Button()->palette();
    palette.setColor(QPalette::ButtonText, EffectiveFont().Color);
    Button()->setPalette(palette);
}
