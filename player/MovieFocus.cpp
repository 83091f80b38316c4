#include "player/MovieFocus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

MovieFocus::MovieFocus(QWidget& area, QWidget& view) : area_(area), view_(view)
{
    area_.setFocusPolicy(Qt::NoFocus);
    view_.installEventFilter(this);  // the web engine adds its own widgets inside
    qApp->installEventFilter(this);
    Apply();
}

void MovieFocus::MovieAskedFor()
{
    takesFocus_ = true;
    Apply();
}

void MovieFocus::Apply()
{
    const Qt::FocusPolicy policy = takesFocus_ ? Qt::StrongFocus : Qt::NoFocus;
    view_.setFocusPolicy(policy);
    for (QWidget* inside : view_.findChildren<QWidget*>())
        inside->setFocusPolicy(policy);
}

bool MovieFocus::InView(QObject* object) const
{
    for (; object; object = object->parent())
        if (object == &view_)
            return true;
    return false;
}

bool MovieFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &view_ && event->type() == QEvent::ChildAdded) {
        Apply();
        return false;
    }
    if (event->type() != QEvent::KeyPress || !InView(watched))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & Qt::AltModifier)
        return false;
    const bool back =
        key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier);
    if (!back && key->key() != Qt::Key_Tab)
        return false;
    // Qt's own Tab, from the area: it goes on from the focused widget to
    // the screen's next (previous) one that takes the focus.
    QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(&area_, &tab);
    return true;
}
