#pragma once
// A screen's client area as one surface: it paints the screen's colour and
// its graphic controls in creation order, and routes the mouse to them;
// windowed controls are its child widgets.

#include "ui/AccessibleSpots.h"

#include <QWidget>

class TForm;
class TGraphicControl;

class FormSurface : public QWidget {
    Q_OBJECT
public:
    explicit FormSurface(TForm& form);
    // The graphic control that gets the mouse at `pos`: the last-created
    // visible one containing it.
    TGraphicControl* GraphicControlAt(const QPoint& pos) const;
    // The hot spots assistive technology is told of (none by default).
    const AccessibleSpotsOf& AccessibleSpots() const { return accessibleSpots_; }
    void SetAccessibleSpots(AccessibleSpotsOf spots) { accessibleSpots_ = std::move(spots); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void UpdateCursor(const QPoint& pos);
    TForm& form_;
    TGraphicControl* captured_ = nullptr;  // the control the left button went down on
    AccessibleSpotsOf accessibleSpots_;
};
