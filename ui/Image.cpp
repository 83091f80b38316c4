/*
 * Implements an image control that draws a stored picture or, on scaled displays, a twice-size
 * copy of it. OnChange discards the copy once the picture is replaced. AboutToShow prepares
 * whichever graphic will be drawn. A press and a release inside the bounds fire OnClick.
 */
#include "ui/Image.h"

#include "base/Exceptions.h"
#include "base/Layout.h"

#include <QGuiApplication>
#include <QPainter>
#include <memory>
#include <utility>

TImage::TImage(TForm& owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 105, 105);
    picture_.OnChange = [this] {
        if (picture_.Graphic() != sharperOf_) {
            sharper_.reset();  // another picture now: a page, say
            sharperOf_ = nullptr;
        }
        Invalidate();
    };
    Settings().Add(QStringLiteral("Picture.Data"), [this](const LayoutValue& v) { SetStoredPicture(v); });
    Settings().AddEvent(QStringLiteral("OnClick"), OnClick);
}

TGraphic* TImage::Drawn(qreal devicePixelRatio) const
{
    // The twice-size copy is used only on a display scaled above 100% and only while the picture
    // it belongs to is still current.
    if (devicePixelRatio > 1 && sharper_ && sharperOf_ == picture_.Graphic())
        return sharper_.get();
    return picture_.Graphic();
}

void TImage::Paint(QPainter& painter)
{
    TGraphic* graphic = Drawn(painter.device()->devicePixelRatioF());
    if (!graphic)
        return;
    // A graphic other than the picture's own is the twice-size copy, so it is drawn at half scale
    // from the control's corner.
    if (graphic != picture_.Graphic()) {
        // Twice the size in half the logical pixels: a pixel of it for each
        // of the display's at 200%.
        painter.save();
        painter.translate(BoundsRect().topLeft());
        painter.scale(0.5, 0.5);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        graphic->Draw(painter, QPoint(0, 0));
        painter.restore();
        return;
    }
    graphic->Draw(painter, BoundsRect().topLeft());
}

void TImage::AboutToShow()
{
    if (TGraphic* graphic = Drawn(qApp->devicePixelRatio()))
        graphic->PrepareToDraw();
}

void TImage::MouseDown(const QPoint&) { pressed_ = true; }

void TImage::MouseUp(const QPoint& clientPos)
{
    // A release outside the bounds cancels the click but still clears the press.
    const bool click = pressed_ && BoundsRect().contains(clientPos);
    pressed_ = false;
    if (click)
        Fire(OnClick);
}

void TImage::SetStoredPicture(const LayoutValue& value)
{
    if (value.kind != LayoutValue::Kind::Picture)
        InvalidValue();
    std::unique_ptr<TGraphic> graphic = NewGraphic(value.text);
    if (!graphic)
        throw EReadError(QStringLiteral("Class %1 not found").arg(value.text));
    graphic->LoadFromBytes(value.bytes);
    std::unique_ptr<TGraphic> sharper;
    if (!value.sharper.isEmpty()) {
        sharper = NewGraphic(QStringLiteral("TJPEGImage"));
        sharper->LoadFromBytes(value.sharper);
    }
    // sharperOf_ is set before the picture changes, so if OnChange runs it finds the two matching
    // and keeps the copy.
    sharperOf_ = graphic.get();
    sharper_ = std::move(sharper);
    picture_.SetGraphic(std::move(graphic));
}
