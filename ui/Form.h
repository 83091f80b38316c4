#pragma once
// A screen: a top-level window whose client area is one surface (the
// FormSurface), built from its layout, shown and hidden by the shell.

#include "ui/Controls.h"

#include <QHash>
#include <QIcon>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QScrollArea;
class TGraphicControl;
struct LayoutObject;

#include "ui/FormSurface.h"
class TForm : public QWidget {
    Q_OBJECT
public:
    TForm();
    ~TForm() override;

    // Builds the screen from the layout found by its class name.
    void ReadLayout();
    // Builds it from a given layout (the same steps).
    void ReadLayout(const LayoutObject& layout);

    // The shell's show operation: visible if hidden, then raised and activated.
    void Show();
    // Before the first show, once: lets the controls start what they need to
    // be drawn (pictures decoding, text laid out). Showing does it if it was
    // not done; doing it earlier, when the first show is known to come, lets
    // that work run beside other work.
    void PrepareFirstShow();
    // The program is ending: each control's last work, before destruction.
    void ProgramEnding();
    // The shell's close operation: hides an activity screen; ends the program
    // when this is the main window.
    void Close();

    QString Caption() const { return windowTitle(); }
    QColor Color() const { return color_; }
    const TFont& Font() const { return font_; }
    // The stored outer rectangle (frame and title bar included).
    QRect StoredBounds() const { return storedBounds_; }
    int PixelsPerInch() const { return pixelsPerInch_; }
    int TextHeight() const { return textHeight_; }

    const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }
    TComponent* FindComponent(const QString& name) const;
    FormSurface* Surface() const { return surface_; }
    QScrollArea* ScrollArea() const { return scrollArea_; }

    // Scales every control's rectangle and font by multiplier/divisor.
    void ScaleControls(int multiplier, int divisor);
    // The common settings' access (rectangle and font, as for controls).
    void SetStoredBound(Bound bound, int value);
    const TFont& StoredFont() const { return font_; }
    void SetStoredFont(const TFont& font) { font_ = font; }
    // The resolution the screen scales its layout to; the display's by default.
    static int DisplayPixelsPerInch();

    // Runs a handler for `sender`; a failure goes to the handler of last resort.
    void RunHandler(const TNotifyEvent& handler, TObject* sender);

    void ControlChanged(const QRect& area);

protected:
    // Each screen class names its component fields, bound by name when read.
    template <class T>
    void Field(const char* name, T*& field)
    {
        fields_.insert(QString::fromLatin1(name), [&field](TComponent* c) {
            field = qobject_cast<T*>(c);
            return field != nullptr;
        });
    }

    // Once the layout is read and the fields bound: what a screen adds to
    // its controls.
    virtual void LayoutRead() {}
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The screen's own stored settings, beside the rectangle and font.
    void AddSettings();
    void ScaleToDisplay();
    TNotifyEvent BindHandler(const QString& method, int line);
    void FinishLayout();
    void ApplyStoredBounds();
    void UpdateExtent();

    FormSurface* surface_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    StoredSettings settings_;
    std::vector<std::unique_ptr<TComponent>> components_;
    QHash<QString, std::function<bool(TComponent*)>> fields_;
    QColor color_;
    TFont font_;
    QRect storedBounds_{0, 0, 1006, 715};
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    bool oldCreateOrder_ = false;
    bool fitted_ = false;
    bool prepared_ = false;  // the controls told of the first show (once)
    bool shown_ = false;
    QMargins frameUsed_;
};

#define FIELD(name) Field(#name, name)
