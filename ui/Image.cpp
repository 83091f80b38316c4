#include "ui/Image.h"

#include "base/Exceptions.h"
#include "base/Layout.h"

#include <QPainter>

TImage::TImage(TForm& owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 105, 105);
    picture_.OnChange = [this] { Invalidate(); };
    Settings().Add(QStringLiteral("Picture.Data"), [this](const LayoutValue& v) { SetStoredPicture(v); });
    Settings().AddEvent(QStringLiteral("OnClick"), OnClick);
}

void TImage::Paint(QPainter& painter)
{
    if (TGraphic* graphic = picture_.Graphic())
        graphic->Draw(painter, BoundsRect().topLeft());
}

void TImage::AboutToShow()
{
    if (TGraphic* graphic = picture_.Graphic())
        graphic->PrepareToDraw();
}

void TImage::MouseDown(const QPoint&) { pressed_ = true; }

void TImage::MouseUp(const QPoint& clientPos)
{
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
    picture_.SetGraphic(std::move(graphic));
}
