#pragma once
// A screen's client area as one surface: it paints the screen's colour and
// its graphic controls in creation order, and routes the mouse to them;
// windowed controls are its child widgets.

#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class TForm;
class TGraphicControl;

class FormSurface : public QWidget {
    Q_OBJECT
public:
    explicit FormSurface(TForm& form);
    // The graphic control that gets the mouse at `pos`: the last-created
    // visible one containing it.
    TGraphicControl* GraphicControlAt(const QPoint& pos) const;
    // The objects without a widget of their own (graphic controls) that
    // assistive technology is told of after the child widgets; each lister
    // added gives some, whenever asked (none by default).
    using ListedObjects = std::function<std::vector<QObject*>()>;
    std::vector<QObject*> AccessibleObjects() const;
    void AddAccessibleObjects(ListedObjects objects) { accessibleObjects_.push_back(std::move(objects)); }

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
    std::vector<ListedObjects> accessibleObjects_;
};
