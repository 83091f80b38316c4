/*
 * Implements the behaviour shared by the control model. It fires bound handlers through the owning
 * screen, keeps each control's rectangle and font, and passes changes to the screen's surface or
 * to the control's own widget. Settings registered in the constructors write into these members
 * while the layout is read. Stored fonts take effect only when ApplyStoredFont runs, and
 * content-driven sizes only when the rectangle is next asked for.
 */
#include "ui/Controls.h"

#include "base/Exceptions.h"
#include "ui/Form.h"
#include "base/Layout.h"
#include "ui/Settings.h"

#include <QWidget>
#include <utility>

namespace {

// Scales the value by multiplier/divisor in 64-bit arithmetic, rounding halves away from zero: 75
// at 120/96 gives (9000 + 48) / 96 = 94, and -5 at 3/2 gives (-15 - 1) / 2 = -8.
int ScaleValue(int value, int multiplier, int divisor)
{
    return int((qint64(value) * multiplier + (value >= 0 ? divisor / 2 : -divisor / 2)) / divisor);
}

const EnumNames<TCursor> kCursorNames = {
    {QLatin1String("crDefault"), TCursor::crDefault},
    {QLatin1String("crArrow"), TCursor::crArrow},
    {QLatin1String("crHandPoint"), TCursor::crHandPoint},
    {QLatin1String("crIBeam"), TCursor::crIBeam},
};

}  // namespace

// ---- TComponent -----------------------------------------------------------

TComponent::TComponent(TForm& owner) : owner_(owner) {}

void TComponent::Fire(const TNotifyEvent& handler)
{
    // An unbound event does nothing; a bound one runs through the screen, with this component as
    // sender.
    if (handler)
        owner_.RunHandler(handler, this);
}

// ---- TControl -------------------------------------------------------------

TControl::TControl(TForm& owner) : TComponent(owner)
{
    AddCommonSettings(Settings(), *this);
    Settings().Add<bool>(QStringLiteral("Visible"), [this](bool visible) { SetVisible(visible); });
    Settings().Add<bool>(QStringLiteral("Enabled"), [this](bool enabled) { SetEnabled(enabled); });
    Settings().AddEnum(QStringLiteral("Cursor"), kCursorNames, [this](TCursor cursor) { SetCursor(cursor); });
    // Marking the font pending makes ApplyStoredFont refresh the widget once, whichever font
    // source was chosen.
    Settings().Add<bool>(QStringLiteral("ParentFont"), [this](bool parentFont) {
        parentFont_ = parentFont;
        storedFontPending_ = true;
    });
}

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
    // Negative sizes become 0. An unchanged rectangle notifies nobody; otherwise the screen is
    // told of the area covering both the old and new places.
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

void TControl::SetStoredBound(Bound bound, int value)
{
    const QRect& b = bounds_;
    switch (bound) {
    case Bound::Left: SetBounds(value, b.y(), b.width(), b.height()); break;
    case Bound::Top: SetBounds(b.x(), value, b.width(), b.height()); break;
    case Bound::Width: SetBounds(b.x(), b.y(), value, b.height()); break;
    case Bound::Height: SetBounds(b.x(), b.y(), b.width(), value); break;
    }
}

void TControl::ScaleBy(int multiplier, int divisor)
{
    // Left() and the other getters settle a pending size first, so the settled rectangle is what
    // gets scaled.
    SetBounds(ScaleValue(Left(), multiplier, divisor), ScaleValue(Top(), multiplier, divisor),
              ScaleValue(Width(), multiplier, divisor), ScaleValue(Height(), multiplier, divisor));
    // A control that uses its screen's font keeps that font unchanged here.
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

// Repainting the union clears where the control was as well as drawing where it now is.
void TGraphicControl::BoundsChanged(const QRect& old) { Owner().Surface()->update(old.united(BoundsRect())); }

// ---- TWinControl ----------------------------------------------------------

TWinControl::TWinControl(TForm& owner, std::unique_ptr<QWidget> widget) : TControl(owner), widget_(std::move(widget))
{
    widget_->setParent(owner.Surface());
    // Placed before it is shown: a widget shown unplaced is first sized to its
    // contents, which measures its text in a font the layout is about to change.
    widget_->setGeometry(BoundsRect());
    // Shown at once, so it appears with its screen; a Visible setting from the layout can hide it
    // later.
    widget_->show();
    Settings().Add<int>(QStringLiteral("TabOrder"), [this](int order) { tabOrder_ = order; });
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

void TWinControl::BoundsChanged(const QRect&) { widget_->setGeometry(BoundsRect()); }

void TWinControl::FontChanged()
{
    const TFont font = EffectiveFont();
    widget_->setFont(font.ToQFont());
}
