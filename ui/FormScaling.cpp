// A layout made at one display resolution, shown at another.

#include "ui/Form.h"

#include <QGuiApplication>
#include <QScreen>

int TForm::DisplayPixelsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

void TForm::ScaleControls(int multiplier, int divisor)
{
    if (multiplier == divisor || divisor <= 0)
        return;
    for (const auto& c : components_)
        c->ScaleBy(multiplier, divisor);
}

void TForm::ScaleToDisplay()
{
    // At another resolution the layout is scaled by the text height it was
    // made for; the outer size stays as stored.
    const int dpi = DisplayPixelsPerInch();
    if (dpi == pixelsPerInch_)
        return;
    const int scaledTextHeight = int((qint64(textHeight_) * dpi + pixelsPerInch_ / 2) / pixelsPerInch_);
    if (scaledTextHeight != textHeight_)
        ScaleControls(scaledTextHeight, textHeight_);
}
