/*
 * Gives screen readers a tidier view of the program by installing an accessibility factory. The
 * factory hands the application a ProgramAccessible listing only shown windows plus any open popup
 * menu. Each TForm gets a ScreenAccessible and each FormSurface a SurfaceAccessible. The surface
 * appends its AccessibleObjects after its real child widgets and reports the screen as parent. The
 * screen then lists those surface children, minus hidden widgets and nameless fillers.
 * MakeScreensAccessible must run before interfaces are first queried.
 */
#include "ui/AccessibleScreens.h"

#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/FormSurface.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// The surface with its listed objects (graphic controls) after its child widgets. Going up, its screen
// comes next: the scroll area between them is not listed.
class SurfaceAccessible : public QAccessibleWidget {
public:
    explicit SurfaceAccessible(FormSurface* surface) : QAccessibleWidget(surface, QAccessible::Client) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(widget()->window()); }

    // Indices run over widget children first, then listed objects: with 3 widgets and 2 listed
    // objects the count is 5, index 3 gives controls[0], and index 5 gives nullptr.
    int childCount() const override { return QAccessibleWidget::childCount() + int(Listed().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const auto controls = Listed();
        return index - widgets < int(controls.size())
                   ? QAccessible::queryAccessibleInterface(controls[size_t(index - widgets)])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Listed objects are matched first and mapped to widgets + i, so their indices agree with
        // child(); anything else falls back to the widget lookup.
        const auto controls = Listed();
        for (size_t i = 0; i < controls.size(); ++i)
            if (child && child->object() == controls[i])
                return QAccessibleWidget::childCount() + int(i);
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The global point is mapped into surface coordinates and compared with each control's
        // BoundsRect. The walk is from last to first, so the later-listed control wins where two
        // overlap. Only TGraphicControl objects are hit-tested, and if none contains the point the
        // widget children are tried.
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        const auto controls = Listed();
        for (auto it = controls.rbegin(); it != controls.rend(); ++it)
            if (auto* control = qobject_cast<TGraphicControl*>(*it); control && control->BoundsRect().contains(at))
                return QAccessible::queryAccessibleInterface(control);
        return QAccessibleWidget::childAt(x, y);
    }

private:
    std::vector<QObject*> Listed() const { return static_cast<FormSurface*>(widget())->AccessibleObjects(); }
};

// An interface whose children are the list it makes when asked.
template <class Base>
class ListedChildren : public Base {
public:
    using Base::Base;
    int childCount() const override { return int(Children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const auto children = Children();
        // Any index out of range, negative included, yields nullptr.
        return index >= 0 && index < int(children.size()) ? children[size_t(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto children = Children();
        const auto at = std::find(children.begin(), children.end(), child);
        return at == children.end() ? -1 : int(at - children.begin());
    }

protected:
    // Children is rebuilt on every call, so the count, lookup and index always reflect the current
    // state, with nothing cached between queries.
    virtual std::vector<QAccessibleInterface*> Children() const = 0;
};

// A screen: a frame with its title for a name, its surface's children for
// its own, but for nameless fillers and widgets that are hidden.
class ScreenAccessible : public ListedChildren<QAccessibleWidget> {
public:
    explicit ScreenAccessible(TForm* screen) : ListedChildren(screen, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? widget()->windowTitle() : QAccessibleWidget::text(t);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The surface finds the child, but it is returned only if the screen lists it, so a point
        // over a hidden widget or nameless filler yields nullptr.
        QAccessibleInterface* found = Surface()->childAt(x, y);
        return indexOfChild(found) >= 0 ? found : nullptr;
    }

private:
    QAccessibleInterface* Surface() const
    {
        return QAccessible::queryAccessibleInterface(static_cast<TForm*>(widget())->Surface());
    }
    std::vector<QAccessibleInterface*> Children() const override
    {
        std::vector<QAccessibleInterface*> listed;
        QAccessibleInterface* surface = Surface();
        for (int i = 0; i < surface->childCount(); ++i)
            if (QAccessibleInterface* c = surface->child(i); c && Listed(c))
                listed.push_back(c);
        return listed;
    }
    static bool Listed(QAccessibleInterface* child)
    {
        // Hidden widgets go first. A Client or Grouping child with an empty name is then dropped
        // as a filler, while any other role stays even when nameless.
        if (const auto* w = qobject_cast<const QWidget*>(child->object()); w && w->isHidden())
            return false;
        const QAccessible::Role role = child->role();
        return !((role == QAccessible::Client || role == QAccessible::Grouping) &&
                 child->text(QAccessible::Name).isEmpty());
    }
};

// The program: its windows that are shown and its open popup menu, without
// the windows the web engine keeps off screen for itself or screens that
// are hidden.
class ProgramAccessible : public ListedChildren<QAccessibleApplication> {
private:
    std::vector<QAccessibleInterface*> Children() const override
    {
        std::vector<QAccessibleInterface*> shown;
        // Only children whose object is a visible QWidget are kept, so non-widget or null entries
        // are dropped.
        for (int i = 0; i < QAccessibleApplication::childCount(); ++i) {
            QAccessibleInterface* c = QAccessibleApplication::child(i);
            const auto* window = c ? qobject_cast<const QWidget*>(c->object()) : nullptr;
            if (window && window->isVisible())
                shown.push_back(c);
        }
        // A popup menu open now: Qt lists no popup among the program's windows.
        if (QWidget* popup = QApplication::activePopupWidget())
            if (QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(popup))
                shown.push_back(menu);
        return shown;
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    // The application is checked first because it is not a widget. Returning nullptr leaves the
    // object to Qt's other factories and built-in interfaces.
    if (object && object == QCoreApplication::instance())
        return new ProgramAccessible;
    if (auto* screen = qobject_cast<TForm*>(object))
        return new ScreenAccessible(screen);
    if (auto* surface = qobject_cast<FormSurface*>(object))
        return new SurfaceAccessible(surface);
    return nullptr;
}

}  // namespace

void MakeScreensAccessible()
{
    // The static's initializer runs once per process, so calling this repeatedly installs the
    // factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed)
}
