#include "ui/Image.h"

#include "ui/Exceptions.h"
#include "ui/Layout.h"

#include <QPainter>

TImage::TImage(TForm& owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 105, 105);
    picture_.OnChange = [this] { Invalidate(); };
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

const SettingsTable<TImage>& TImage::Settings()
{
    static const SettingsTable<TImage> table = {
        // A stored picture: its kind by class name, and its file's bytes.
        {"Picture.Data",
         [](TImage& image, const LayoutValue& v) {
             if (v.kind != LayoutValue::Kind::Picture)
                 InvalidValue();
             std::unique_ptr<TGraphic> graphic = NewGraphic(v.text);
             if (!graphic)
                 throw EReadError(QStringLiteral("Class %1 not found").arg(v.text));
             graphic->LoadFromBytes(v.bytes);
             image.picture_.SetGraphic(std::move(graphic));
         }},
    };
    return table;
}

void TImage::SetStoredProperty(const QString& name, const LayoutValue& value)
{
    if (!Settings().Apply(*this, name, value))
        TGraphicControl::SetStoredProperty(name, value);
}

void TImage::BindEvent(const QString& event, TNotifyEvent handler)
{
    if (event == QLatin1String("OnClick"))
        OnClick = std::move(handler);
    else
        TGraphicControl::BindEvent(event, std::move(handler));
}
