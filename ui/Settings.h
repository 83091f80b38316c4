#pragma once
// Stored settings and events as layouts hold them, by name. Every screen and
// control registers its own in its constructor, after those of the kind it
// derives from; the layout reader looks each name up in the registry.

#include "base/Layout.h"
#include "base/Types.h"

#include <QHash>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

// An event handler of a screen, bound by name when the layout is read.
using TNotifyEvent = std::function<void(TObject* sender)>;

class StoredSettings {
public:
    using Setter = std::function<void(const LayoutValue& value)>;

    void Add(const QString& name, Setter setter) { setters_.insert(name, std::move(setter)); }
    // An event: the handler a layout binds to `name` is put in `handler`.
    void AddEvent(const QString& name, TNotifyEvent& handler) { events_.insert(name, &handler); }

    // Raise EReadError for a name that is not registered.
    void Apply(const QString& name, const LayoutValue& value) const;
    void Bind(const QString& event, TNotifyEvent handler) const;

private:
    QHash<QString, Setter> setters_;
    QHash<QString, TNotifyEvent*> events_;
};

// Raises EReadError for a value the setting cannot take.
[[noreturn]] void InvalidValue(const QString& value = QString());

enum class Bound { Left, Top, Width, Height };

// The parts of a font setting ("Font.Name", "Font.Height", "Font.Color",
// "Font.Style", "Font.Charset"), each applied to a font.
using FontPartSetter = void (*)(TFont& font, const LayoutValue& value);
const std::vector<std::pair<QString, FontPartSetter>>& FontSettings();

// The rectangle and font, which screens and controls alike have. `Target`
// has SetStoredBound(Bound, int), StoredFont() and SetStoredFont(const TFont&).
template <class Target>
void AddCommonSettings(StoredSettings& settings, Target& target)
{
    for (const auto& [name, bound] : {std::pair{"Left", Bound::Left}, std::pair{"Top", Bound::Top},
                                      std::pair{"Width", Bound::Width}, std::pair{"Height", Bound::Height}})
        settings.Add(QLatin1String(name), [&target, bound = bound](const LayoutValue& v) {
            target.SetStoredBound(bound, v.ToInt());
        });
    for (const auto& [name, setPart] : FontSettings())
        settings.Add(name, [&target, setPart = setPart](const LayoutValue& v) {
            TFont font = target.StoredFont();
            setPart(font, v);
            target.SetStoredFont(font);
        });
}
