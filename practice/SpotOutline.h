#pragma once

#include <QRect>
#include <QWidget>

class FormSurface;

// The outline a screen draws around the hot spot a practice tool is on: a
// frame over the surface that takes no clicks. Hidden, it leaves every
// pixel of the screen as it was.
class SpotOutline : public QWidget {
public:
    explicit SpotOutline(FormSurface& surface);
    // Outlines `spot` (client coordinates); an empty one hides the outline.
    void Show(const QRect& spot);

protected:
    void paintEvent(QPaintEvent* event) override;
};
