// Building a screen from its layout: its settings, its components with
// theirs, the handlers bound by name, the keyboard focus order.

#include "ui/ControlFactory.h"
#include "base/Exceptions.h"
#include "ui/Form.h"
#include "base/Graphics.h"
#include "base/Layout.h"
#include "ui/Settings.h"

#include <QFile>
#include <QMetaMethod>
#include <QPixmap>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// Looks up the layout resource named after the most derived class name and fails with EResNotFound
// if it is absent.
void TForm::ReadLayout()
{
    const QString className = QString::fromLatin1(metaObject()->className());
    QFile file(QStringLiteral(":/layouts/") + className);
    if (!file.open(QIODevice::ReadOnly))
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(className));
    ReadLayout(ParseLayout(file.readAll(), &LoadBuiltinResource));
}

// The steps run in a fixed order: kind check, screen settings, components, the check of every
// declared field, FinishLayout, and then LayoutRead.
void TForm::ReadLayout(const LayoutObject& layout)
{
    // Every refusal names the line it comes from and the reason.
    auto located = [](int line, const QString& reason) {
        return EReadError(QStringLiteral("Error reading layout, line %1: %2").arg(line).arg(reason));
    };
    auto setting = [&located](const QString& where, int line, const EReadError& e) {
        return located(line, where + QStringLiteral(": ") + e.Message());
    };
    const QString className = QString::fromLatin1(metaObject()->className());
    if (layout.kind != className)
        throw located(layout.line, QStringLiteral("layout of %1 found for %2").arg(layout.kind, className));
    setObjectName(layout.name);

    // A failing setting is rethrown with its Screen.Property path and the line of its value.
    for (const auto& [name, value] : layout.properties) {
        try {
            settings_.Apply(name, value);
        } catch (const EReadError& e) {
            throw setting(layout.name + QLatin1Char('.') + name, value.line, e);
        }
    }

    for (const LayoutObject& child : layout.children) {
        // FindComponent ignores case, so "Button1" and "button1" clash.
        if (FindComponent(child.name))
            throw located(child.line, QStringLiteral("a component named %1 already exists").arg(child.name));
        // A null result means the kind is not one the factory knows.
        std::unique_ptr<TComponent> component = CreateComponent(child.kind, *this);
        if (!component)
            throw located(child.line, QStringLiteral("class %1 not found").arg(child.kind));
        component->setObjectName(child.name);
        for (const auto& [name, value] : child.properties) {
            try {
                // An On... property whose value is an identifier is bound to a slot of the screen;
                // every other property is stored on the component.
                if (name.startsWith(QLatin1String("On")) && value.kind == LayoutValue::Kind::Identifier)
                    component->BindEvent(name, BindHandler(value.text, value.line));
                else
                    component->SetStoredProperty(name, value);
            } catch (const EReadError& e) {
                throw setting(child.name + QLatin1Char('.') + name, value.line, e);
            }
        }
        // Each field lambda assigns the cast result to its field, so a mismatched kind leaves that
        // field null and throws. Components that no field names are kept all the same.
        const auto field = fields_.constFind(child.name);
        if (field != fields_.constEnd() && !(*field)(component.get()))
            throw located(child.line, QStringLiteral("field %1 is not of kind %2").arg(child.name, child.kind));
        // A component is kept only once all its properties succeed; on any throw above, the
        // unique_ptr destroys it.
        components_.push_back(std::move(component));
    }
    // Every field registered with Field must have a component of that name in the layout.
    for (auto it = fields_.constBegin(); it != fields_.constEnd(); ++it)
        if (!FindComponent(it.key()))
            throw located(layout.line, QStringLiteral("component %1 of %2 not found").arg(it.key(), className));
    FinishLayout();
    // LayoutRead sees the controls after fonts, scaling, focus order and bounds have been applied.
    LayoutRead();
}

// Left and Top move the rectangle without changing its size; a negative Width or Height is stored
// as zero.
void TForm::SetStoredBound(Bound bound, int value)
{
    switch (bound) {
    case Bound::Left: storedBounds_.moveLeft(value); break;
    case Bound::Top: storedBounds_.moveTop(value); break;
    case Bound::Width: storedBounds_.setWidth(qMax(0, value)); break;
    case Bound::Height: storedBounds_.setHeight(qMax(0, value)); break;
    }
}

void TForm::AddSettings()
{
    AddCommonSettings(settings_, *this);
    settings_.Add<QString>(QStringLiteral("Caption"), [this](const QString& caption) { setWindowTitle(caption); });
    settings_.Add<QColor>(QStringLiteral("Color"), [this](const QColor& colour) { color_ = colour; });
    // The value must be a picture that decodes to a non-null image; otherwise EInvalidGraphic is
    // thrown.
    settings_.Add(QStringLiteral("Icon.Data"), [this](const LayoutValue& v) {
        const QImage icon = v.kind == LayoutValue::Kind::Picture ? ReadIcon(v.bytes) : QImage();
        if (icon.isNull())
            throw EInvalidGraphic(QStringLiteral("Icon image is not valid"));
        setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    });
    // Both PixelsPerInch and TextHeight are clamped to at least 1, because ScaleToDisplay divides
    // by each of them.
    settings_.Add(QStringLiteral("PixelsPerInch"),
                  [this](const LayoutValue& v) { pixelsPerInch_ = qMax(1, v.ToInt()); });
    settings_.Add(QStringLiteral("TextHeight"), [this](const LayoutValue& v) { textHeight_ = qMax(1, v.ToInt()); });
    settings_.Add(QStringLiteral("OldCreateOrder"), [this](const LayoutValue& v) { oldCreateOrder_ = v.ToBool(); });
}

// Searches only the methods declared at the most derived class's level, from methodOffset, for a
// one-parameter slot with that name.
TNotifyEvent TForm::BindHandler(const QString& method, int line)
{
    // Like connecting slots by name: a slot of this screen class with that
    // name, taking the sender.
    const QMetaObject* meta = metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() == QMetaMethod::Slot && m.parameterCount() == 1 && QLatin1String(m.name()) == method) {
            // Invokes the slot by index, with a null return slot and a pointer to sender as its
            // single argument.
            return [this, i](TObject* sender) {
                void* args[] = {nullptr, &sender};
                QMetaObject::metacall(this, QMetaObject::InvokeMetaMethod, i, args);
            };
        }
    }
    Q_UNUSED(line)
    throw EReadError(QStringLiteral("Method %1 not found").arg(method));
}

void TForm::FinishLayout()
{
    // Each component gets its font and then Loaded, in creation order, all before scaling.
    for (const auto& c : components_) {
        if (auto* control = qobject_cast<TControl*>(c.get()))
            control->ApplyStoredFont();
        c->Loaded();
    }

    ScaleToDisplay();

    // Keyboard focus follows TabOrder through the windowed controls.
    std::vector<TWinControl*> order;
    // Only windowed controls whose widget can take focus join the chain.
    for (const auto& c : components_)
        if (auto* w = qobject_cast<TWinControl*>(c.get()); w && w->Widget()->focusPolicy() != Qt::NoFocus)
            order.push_back(w);
    // A stable sort keeps creation order for equal TabOrder: controls created with TabOrder 2, 0,
    // 0 become second, third, first.
    std::stable_sort(order.begin(), order.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->Widget(), order[i]->Widget());
    // Only the first visible, enabled control in tab order is given focus.
    for (TWinControl* w : order) {
        if (w->Visible() && w->Enabled()) {
            w->Widget()->setFocus(Qt::OtherFocusReason);  // taken when first activated
            break;
        }
    }
    // UpdateExtent has an effect only once the screen is prepared or shown; otherwise it returns
    // at once.
    UpdateExtent();
    // ApplyStoredBounds fits the stored outer rectangle into the display's work area.
    ApplyStoredBounds();
}
