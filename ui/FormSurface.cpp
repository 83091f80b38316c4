#include "ui/FormSurface.h"

#include "ui/Form.h"
#include "ui/Shell.h"

#include <QMouseEvent>
#include <QPainter>
#include <exception>

FormSurface::FormSurface(TForm& form) : form_(form)
{
    setMouseTracking(true);
    setAutoFillBackground(false);
    // Every paint fills its whole area first, so nothing beneath it (the
    // scroll area's viewport) needs painting too.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TGraphicControl* FormSurface::GraphicControlAt(const QPoint& pos) const
{
    const auto& components = form_.Components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* control = qobject_cast<TGraphicControl*>(it->get());
        if (control && control->Visible() && control->Enabled() && control->BoundsRect().contains(pos))
            return control;
    }
    return nullptr;
}

std::vector<QObject*> FormSurface::AccessibleObjects() const
{
    std::vector<QObject*> listed;
    for (const ListedObjects& objects : accessibleObjects_)
        for (QObject* object : objects())
            listed.push_back(object);
    return listed;
}

void FormSurface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), form_.Color());
    for (const auto& component : form_.Components()) {
        auto* control = qobject_cast<TGraphicControl*>(component.get());
        if (!control || !control->Visible())
            continue;
        const QRect area = control->BoundsRect().intersected(event->rect());
        if (area.isEmpty())
            continue;
        painter.save();
        painter.setClipRect(area);
        try {
            control->Paint(painter);
        } catch (...) {
            // The failure ends this paint; it is shown once the paint is over
            // (a modal box must not open inside a paint), and the next paint
            // draws whatever can be drawn.
            painter.restore();
            QMetaObject::invokeMethod(
                &form_, [failure = std::current_exception()] { Shell::Current().HandleException(failure); },
                Qt::QueuedConnection);
            update();
            return;
        }
        painter.restore();
    }
}

void FormSurface::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    captured_ = GraphicControlAt(event->position().toPoint());
    if (captured_)
        captured_->MouseDown(event->position().toPoint());
}

void FormSurface::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !captured_)
        return;
    TGraphicControl* control = captured_;
    captured_ = nullptr;
    control->MouseUp(event->position().toPoint());
}

void FormSurface::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double click starts no click of its own.
    captured_ = nullptr;
}

void FormSurface::mouseMoveEvent(QMouseEvent* event) { UpdateCursor(event->position().toPoint()); }

void FormSurface::leaveEvent(QEvent*) { unsetCursor(); }

void FormSurface::UpdateCursor(const QPoint& pos)
{
    TGraphicControl* control = captured_ ? captured_ : GraphicControlAt(pos);
    const TCursor cursor = control ? control->Cursor() : TCursor::crDefault;
    if (cursor == TCursor::crDefault)
        unsetCursor();
    else
        setCursor(Shell::Current().CursorFor(cursor));
}
