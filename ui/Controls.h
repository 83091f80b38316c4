#pragma once
// The control model: components read from a layout, graphic controls painted
// by their screen, windowed controls that are child widgets above them.

#include "ui/Settings.h"
#include "base/Types.h"

#include <QObject>
#include <QRect>
#include <memory>
#include <utility>

class QMouseEvent;
class QPainter;
class QWidget;
class TForm;
struct LayoutValue;

class TComponent : public QObject {
    Q_OBJECT
public:
    explicit TComponent(TForm& owner);
    TForm& Owner() const { return owner_; }
    QString Name() const { return objectName(); }

    // Applies one stored setting; raises EReadError for one the kind lacks.
    void SetStoredProperty(const QString& name, const LayoutValue& value) { settings_.Apply(name, value); }
    // Binds a stored event ("OnClick"); raises EReadError for one the kind lacks.
    void BindEvent(const QString& event, TNotifyEvent handler) { settings_.Bind(event, std::move(handler)); }
    // Called once every component of the screen has been read.
    virtual void Loaded() {}
    // Called before the screen is first shown: as it is shown, or, for the
    // home screen, once it is built.
    virtual void AboutToShow() {}
    // Called the first time the screen is shown.
    virtual void FirstShown() {}
    // The program is ending and its screens are hidden: last work before
    // the screens are destroyed (a game writes what it saved).
    virtual void ProgramEnding() {}
    // Rescales rectangle and font for another display resolution.
    virtual void ScaleBy(int multiplier, int divisor)
    {
        Q_UNUSED(multiplier)
        Q_UNUSED(divisor)
    }

protected:
    // The kind's stored settings and events, registered in its constructor.
    StoredSettings& Settings() { return settings_; }
    // Runs a bound handler; a failure goes to the handler of last resort.
    void Fire(const TNotifyEvent& handler);

private:
    TForm& owner_;
    StoredSettings settings_;
};

class TControl : public TComponent {
    Q_OBJECT
public:
    explicit TControl(TForm& owner);

    int Left() const { return BoundsRect().x(); }
    int Top() const { return BoundsRect().y(); }
    int Width() const { return BoundsRect().width(); }
    int Height() const { return BoundsRect().height(); }
    QRect BoundsRect() const;
    virtual void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled) { enabled_ = enabled; }
    TCursor Cursor() const { return cursor_; }
    virtual void SetCursor(TCursor cursor) { cursor_ = cursor; }

    // The font the control draws with: its own, or its screen's (ParentFont).
    TFont EffectiveFont() const;
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    bool ParentFont() const { return parentFont_; }

    void ScaleBy(int multiplier, int divisor) override;

    // The common settings' access (rectangle and font, as for screens).
    void SetStoredBound(Bound bound, int value);
    const TFont& StoredFont() const { return font_; }
    // A font read from the layout, part by part, reaches the control once
    // all its settings are read (ApplyStoredFont): its widget then lays its
    // text out once, not in every intermediate font.
    void SetStoredFont(const TFont& font);
    void ApplyStoredFont();

protected:
    virtual void BoundsChanged(const QRect& old) { Q_UNUSED(old) }
    virtual void FontChanged() {}
    // A size that follows the content (a label's caption) is worked out when
    // the rectangle is next asked for, not each time the content changes:
    // SettleSize then sets it.
    void SizeChanged() { sizePending_ = true; }
    virtual void SettleSize() {}

private:
    QRect bounds_;
    mutable bool sizePending_ = false;
    bool visible_ = true;
    bool enabled_ = true;
    TCursor cursor_ = TCursor::crDefault;
    TFont font_;
    bool parentFont_ = true;
    bool storedFontPending_ = false;
};

// No window of its own: painted by the screen in creation order, and given
// the mouse where no windowed control lies.
class TGraphicControl : public TControl {
    Q_OBJECT
public:
    using TControl::TControl;
    virtual void Paint(QPainter& painter) = 0;
    virtual void MouseDown(const QPoint& clientPos) { Q_UNUSED(clientPos) }
    virtual void MouseUp(const QPoint& clientPos) { Q_UNUSED(clientPos) }
    // Repaints the control's rectangle on its screen.
    void Invalidate();
    void SetVisible(bool visible) override;

protected:
    void BoundsChanged(const QRect& old) override;
};

// A child widget of the screen's surface, so it lies above every graphic control.
class TWinControl : public TControl {
    Q_OBJECT
public:
    TWinControl(TForm& owner, std::unique_ptr<QWidget> widget);
    ~TWinControl() override;
    QWidget* Widget() const { return widget_.get(); }
    int TabOrder() const { return tabOrder_; }
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;

protected:
    void BoundsChanged(const QRect& old) override;
    void FontChanged() override;

private:
    std::unique_ptr<QWidget> widget_;
    int tabOrder_ = -1;
};
