#include "ui/Controls.h"

#include "ui/Exceptions.h"
#include "ui/Form.h"
#include "ui/Layout.h"
#include "ui/Settings.h"

#include <QWidget>
#include <utility>

namespace {

int ScaleValue(int value, int multiplier, int divisor)
{
    return int((qint64(value) * multiplier + (value >= 0 ? divisor / 2 : -divisor / 2)) / divisor);
}

TCursor CursorFromName(const LayoutValue& value)
{
    const QString name = value.ToIdentifier();
    if (name == QLatin1String("crHandPoint"))
        return TCursor::crHandPoint;
    if (name == QLatin1String("crDefault"))
        return TCursor::crDefault;
    if (name == QLatin1String("crArrow"))
        return TCursor::crArrow;
    if (name == QLatin1String("crIBeam"))
        return TCursor::crIBeam;
    InvalidValue(name);
}

}  // namespace

// ---- TComponent -----------------------------------------------------------

TComponent::TComponent(TForm& owner) : owner_(owner) {}

void TComponent::SetStoredProperty(const QString& name, const LayoutValue&) { NoSuchSetting(name); }

void TComponent::BindEvent(const QString& event, TNotifyEvent) { NoSuchSetting(event); }

void TComponent::Fire(const TNotifyEvent& handler)
{
    if (handler)
        owner_.RunHandler(handler, this);
}

// ---- TControl -------------------------------------------------------------

QRect TControl::BoundsRect() const
{
    // Reading the rectangle is not a change to the control, but the size it
    // reports must be the settled one.
    if (std::exchange(sizePending_, false))
        const_cast<TControl*>(this)->SettleSize();
    return bounds_;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    const QRect old = bounds_;
    bounds_ = QRect(left, top, qMax(0, width), qMax(0, height));
    if (bounds_ == old)
        return;
    BoundsChanged(old);
    Owner().ControlChanged(old.united(bounds_));
}

void TControl::SetVisible(bool visible) { visible_ = visible; }

TFont TControl::EffectiveFont() const { return parentFont_ ? Owner().Font() : font_; }

void TControl::SetFont(const TFont& font)
{
    font_ = font;
    parentFont_ = false;
    FontChanged();
}

void TControl::SetStoredFont(const TFont& font)
{
    font_ = font;
    parentFont_ = false;
    storedFontPending_ = true;
}

void TControl::ApplyStoredFont()
{
    if (std::exchange(storedFontPending_, false))
        FontChanged();
}

void TControl::SetStoredBound(int which, int value)
{
    const QRect& b = bounds_;
    switch (which) {
    case 0: SetBounds(value, b.y(), b.width(), b.height()); break;
    case 1: SetBounds(b.x(), value, b.width(), b.height()); break;
    case 2: SetBounds(b.x(), b.y(), value, b.height()); break;
    default: SetBounds(b.x(), b.y(), b.width(), value); break;
    }
}

const SettingsTable<TControl>& TControl::Settings()
{
    static const SettingsTable<TControl> table = {
        {"Visible", [](TControl& c, const LayoutValue& v) { c.SetVisible(v.ToBool()); }},
        {"Enabled", [](TControl& c, const LayoutValue& v) { c.SetEnabled(v.ToBool()); }},
        {"Cursor", [](TControl& c, const LayoutValue& v) { c.SetCursor(CursorFromName(v)); }},
        {"ParentFont",
         [](TControl& c, const LayoutValue& v) {
             c.parentFont_ = v.ToBool();
             c.storedFontPending_ = true;
         }},
    };
    return table;
}

void TControl::SetStoredProperty(const QString& name, const LayoutValue& value)
{
    if (!ApplyCommonSetting(*this, name, value) && !Settings().Apply(*this, name, value))
        TComponent::SetStoredProperty(name, value);
}

void TControl::ScaleBy(int multiplier, int divisor)
{
    SetBounds(ScaleValue(Left(), multiplier, divisor), ScaleValue(Top(), multiplier, divisor),
              ScaleValue(Width(), multiplier, divisor), ScaleValue(Height(), multiplier, divisor));
    if (!parentFont_) {
        TFont font = font_;
        font.Height = ScaleValue(font.Height, multiplier, divisor);
        SetFont(font);
    }
}

// ---- TGraphicControl ------------------------------------------------------

void TGraphicControl::Invalidate() { Owner().Surface()->update(BoundsRect()); }

void TGraphicControl::SetVisible(bool visible)
{
    TControl::SetVisible(visible);
    Invalidate();
}

void TGraphicControl::BoundsChanged(const QRect& old) { Owner().Surface()->update(old.united(BoundsRect())); }

// ---- TWinControl ----------------------------------------------------------

TWinControl::TWinControl(TForm& owner, std::unique_ptr<QWidget> widget)
    : TControl(owner), widget_(std::move(widget))
{
    widget_->setParent(owner.Surface());
    // Placed before it is shown: a widget shown unplaced is first sized to its
    // contents, which measures its text in a font the layout is about to change.
    widget_->setGeometry(BoundsRect());
    widget_->show();
}

TWinControl::~TWinControl() = default;

void TWinControl::SetVisible(bool visible)
{
    TControl::SetVisible(visible);
    widget_->setVisible(visible);
}

void TWinControl::SetEnabled(bool enabled)
{
    TControl::SetEnabled(enabled);
    widget_->setEnabled(enabled);
}

const SettingsTable<TWinControl>& TWinControl::Settings()
{
    static const SettingsTable<TWinControl> table = {
        {"TabOrder", [](TWinControl& c, const LayoutValue& v) { c.tabOrder_ = v.ToInt(); }},
    };
    return table;
}

void TWinControl::SetStoredProperty(const QString& name, const LayoutValue& value)
{
    if (!Settings().Apply(*this, name, value))
        TControl::SetStoredProperty(name, value);
}

void TWinControl::BoundsChanged(const QRect&) { widget_->setGeometry(BoundsRect()); }

void TWinControl::FontChanged()
{
    const TFont font = EffectiveFont();
    widget_->setFont(font.ToQFont());
}
