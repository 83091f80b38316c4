#pragma once

#include "ui/Controls.h"
#include "base/Graphics.h"

#include <QPoint>
#include <memory>

// A picture drawn at natural size from the top-left corner, clipped to the
// control; an empty one draws nothing but still takes clicks (a hot spot).
// A stored picture built in at twice its size too is drawn from that on a
// display that scales by more than 100%, as sharp as the text beside it.
class TImage : public TGraphicControl {
    Q_OBJECT
public:
    explicit TImage(TForm& owner);
    TPicture& Picture() { return picture_; }
    void Paint(QPainter& painter) override;
    // The picture starts decoding before the screen is first shown.
    void AboutToShow() override;
    // A click: the left button pressed over the control and released inside it.
    void MouseDown(const QPoint& clientPos) override;
    void MouseUp(const QPoint& clientPos) override;

    TNotifyEvent OnClick;

private:
    // A stored picture: its kind by class name, and its file's bytes.
    void SetStoredPicture(const LayoutValue& value);
    // The graphic to draw on a display of that scale.
    TGraphic* Drawn(qreal devicePixelRatio) const;
    TPicture picture_;
    // The stored picture drawn at twice the size, while it is the one shown.
    std::unique_ptr<TGraphic> sharper_;
    const TGraphic* sharperOf_ = nullptr;
    bool pressed_ = false;
};
