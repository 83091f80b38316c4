/*
 * Draws a label's caption and keeps the label's size fitted to it. Setting the caption, changing
 * the font and loading all go through AdjustSize. AdjustSize asks for a new size only once the
 * layout has been read and AutoSize holds. SettleSize measures the caption with the effective font
 * and keeps the label's left and top.
 */
#include "ui/Label.h"

#include "ui/Form.h"
#include "base/Layout.h"

#include <QFontMetrics>
#include <QPainter>

TLabel::TLabel(TForm& owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 65, 17);
    // A caption read from the layout goes through SetCaption, so it is sized the same way as one
    // set in code.
    Settings().Add<QString>(QStringLiteral("Caption"), [this](const QString& caption) { SetCaption(caption); });
    Settings().Add<bool>(QStringLiteral("AutoSize"), [this](bool autoSize) { autoSize_ = autoSize; });
}

void TLabel::SetCaption(const QString& caption)
{
    caption_ = caption;
    AdjustSize();
    Invalidate();
}

void TLabel::Paint(QPainter& painter)
{
    const TFont font = EffectiveFont();
    painter.fillRect(BoundsRect(), Owner().Color());
    painter.setFont(font.ToQFont());
    painter.setPen(font.Color);
    painter.drawText(BoundsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

void TLabel::Loaded()
{
    loaded_ = true;
    AdjustSize();
}

void TLabel::FontChanged()
{
    AdjustSize();
    Invalidate();
}

void TLabel::AboutToShow() { BoundsRect(); }  // settles the size before the first paint

void TLabel::AdjustSize()
{
    // Before Loaded, the AutoSize setting may still be unread, so no size is asked for yet; Loaded
    // then catches up.
    if (autoSize_ && loaded_)
        SizeChanged();
}

void TLabel::SettleSize()
{
    const QFontMetrics metrics(EffectiveFont().ToQFont());
    SetBounds(Left(), Top(), metrics.horizontalAdvance(caption_), metrics.height());
}
