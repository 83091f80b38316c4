#pragma once

#include "ui/Controls.h"

#include <QString>

// One line of text at the top left of its rectangle, on the screen's colour;
// sizes itself to its caption once read and whenever caption or font change.
// The caption is measured when the size is next asked for, at the latest as
// its screen is first about to be shown: a screen that stays hidden lays out
// no text.
class TLabel : public TGraphicControl {
    Q_OBJECT
public:
    explicit TLabel(TForm& owner);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool AutoSize() const { return autoSize_; }
    void Paint(QPainter& painter) override;
    void Loaded() override;
    void AboutToShow() override;

protected:
    void FontChanged() override;
    void SettleSize() override;

private:
    void AdjustSize();
    QString caption_;
    bool autoSize_ = true;
    bool loaded_ = false;
};
