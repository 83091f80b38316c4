/*
 * Gives screen readers one push button for each hot spot of a surface. ExposeSpots makes a
 * SpotList, a child of the surface that holds the spots callback, and gives the surface a callback
 * that lists the spot controls as its accessible objects. When Qt asks for the interface of a
 * TGraphicControl, Factory answers only for a control that is among its surface's spots at that
 * moment. SpotAccessible keeps no copy of its spot: each call looks it up again through SpotsOf,
 * so its name and press action always follow what the callback gives now.
 */
#include "practice/AccessibleSpots.h"

#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/FormSurface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <algorithm>
#include <utility>

namespace {

// The spots of one surface, as a child of it: they go with the surface.
class SpotList : public QObject {
    Q_OBJECT
public:
    // Parented to the surface, so the list and its callback are deleted with it.
    SpotList(FormSurface& surface, AccessibleSpotsOf spots) : QObject(&surface), spots_(std::move(spots)) {}
    // Calls the callback each time; nothing is cached between calls.
    std::vector<AccessibleSpot> Spots() const { return spots_(); }

private:
    AccessibleSpotsOf spots_;
};

class SpotAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // A QPointer, so a deleted control reads as null and the interface as invalid.
    explicit SpotAccessible(TGraphicControl* control) : control_(control) {}

    // Valid only while the control lives and is still one of the surface's spots: Spot() returns a
    // null control otherwise.
    bool isValid() const override { return control_ && Spot().control; }
    QObject* object() const override { return control_; }
    // The window handle of the surface's top-level window, since the spot has no window of its
    // own.
    QWindow* window() const override { return Surface() ? Surface()->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The surface is the parent, matching the objects the surface lists as its own.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Surface()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // Only the Name is given, read from the current spot; it is empty once the control is no
    // longer a spot.
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? Spot().name : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!control_ || !Surface())
            return {};
        const QRect r = control_->BoundsRect();
        // BoundsRect is in surface coordinates; only the corner is mapped. For example, bounds at
        // (10,20) of size 40x15 on a surface whose origin is at (300,200) on the screen give
        // (310,220), still 40x15.
        return {Surface()->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Visibility follows the surface, not the control.
        state.invisible = !Surface() || !Surface()->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; every other interface type gets null.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        // Presses only for the one action name, and only if the spot still exists and has a press
        // function.
        if (action == pressAction())
            if (const AccessibleSpot spot = Spot(); spot.press)
                spot.press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The surface is reached through the control's owning form.
    FormSurface* Surface() const { return control_ ? control_->Owner().Surface() : nullptr; }
    AccessibleSpot Spot() const
    {
        // A linear search on every call, because the spot list can change at any time.
        for (const AccessibleSpot& spot : SpotsOf(Surface()))
            if (spot.control == control_)
                return spot;
        // No spot found: a spot with a null control, which isValid reads as invalid.
        return {nullptr, {}, {}};
    }

    QPointer<TGraphicControl> control_;
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    // Answers only for a graphic control that is a current spot; for anything else it returns
    // null, so another factory or Qt's default handles the object.
    if (auto* control = qobject_cast<TGraphicControl*>(object)) {
        for (const AccessibleSpot& spot : SpotsOf(control->Owner().Surface()))
            if (spot.control == control)
                return new SpotAccessible(control);
    }
    return nullptr;
}

}  // namespace

#include "AccessibleSpots.moc"

std::vector<AccessibleSpot> SpotsOf(const FormSurface* surface)
{
    // Only the first SpotList child is read. A null surface, or a surface without a list, gives an
    // empty vector.
    if (surface)
        for (const QObject* child : surface->children())
            if (const auto* list = qobject_cast<const SpotList*>(child))
                return list->Spots();
    return {};
}

void ExposeSpots(FormSurface& surface, AccessibleSpotsOf spots)
{
    // A function-local static runs its initializer once per process, so the factory is installed
    // once however many surfaces are given spots.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed)
    auto* list = new SpotList(surface, std::move(spots));
    // The callback holds a QPointer, so it lists nothing once the SpotList is gone.
    surface.AddAccessibleObjects([list = QPointer<SpotList>(list)] {
        std::vector<QObject*> controls;
        if (list)
            for (const AccessibleSpot& spot : list->Spots())
                controls.push_back(spot.control);
        return controls;
    });
}
