/*
 * A centred label, made a child of the widget it covers and hidden until Show. It sets itself to
 * the widget's whole rectangle when shown, and again on each resize through an event filter
 * installed on that widget.
 */
#include "ui/LoadingSign.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QString>

LoadingSign::LoadingSign(QWidget& covered, const QColor& background, const QColor& text) : QLabel(&covered)
{
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    colours.setColor(QPalette::WindowText, text);
    setPalette(colours);
    QFont large = font();
    large.setPixelSize(22);
    setFont(large);
    hide();
    covered.installEventFilter(this);
}

void LoadingSign::Show(const QString& words)
{
    setText(words);
    setGeometry(parentWidget()->rect());
    // Puts it above sibling widgets created after it, which would otherwise be drawn over it.
    raise();
    show();
}

bool LoadingSign::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QLabel::eventFilter(watched, event);
}
