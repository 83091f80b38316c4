#include "practice/SpotOutline.h"

#include "ui/FormSurface.h"

#include <QPainter>

namespace {
// Drawn just outside the spot, so the word inside stays as it is.
constexpr int kWidth = 3;
const QColor kColour(230, 40, 40);
}  // namespace

SpotOutline::SpotOutline(FormSurface& surface) : QWidget(&surface)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void SpotOutline::Show(const QRect& spot)
{
    if (spot.isEmpty()) {
        hide();
        return;
    }
    setGeometry(spot.adjusted(-kWidth, -kWidth, kWidth, kWidth));
    // Only the frame is this widget's: the spot inside shows through.
    setMask(QRegion(QRect(QPoint(0, 0), size())) - QRegion(QRect(kWidth, kWidth, spot.width(), spot.height())));
    raise();
    show();
    update();
}

void SpotOutline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kColour);
}
