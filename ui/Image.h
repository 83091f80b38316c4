#pragma once

#include "ui/Controls.h"
#include "base/Graphics.h"

// A picture drawn at natural size from the top-left corner, clipped to the
// control; an empty one draws nothing but still takes clicks (a hot spot).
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
    TPicture picture_;
    bool pressed_ = false;
};
