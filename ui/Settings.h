#pragma once
// Stored settings and events as layouts hold them, by name. Every screen and
// control registers its own in its constructor, after those of the kind it
// derives from; the layout reader looks each name up in the registry.

#include "base/Layout.h"
#include "base/Types.h"

#include <QColor>
#include <QHash>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

// An event handler of a screen, bound by name when the layout is read.
using TNotifyEvent = std::function<void(TObject* sender)>;

// Raises EReadError for a value the setting cannot take.
[[noreturn]] void InvalidValue(const QString& value = QString());

// A layout's value read as a setting's type: each type is converted here
// and nowhere else, a value of another kind refused with EReadError.
template <class T>
struct StoredType;
template <>
struct StoredType<int> {
    static int Read(const LayoutValue& v) { return v.ToInt(); }
};
template <>
struct StoredType<bool> {
    static bool Read(const LayoutValue& v) { return v.ToBool(); }
};
template <>
struct StoredType<QString> {
    static QString Read(const LayoutValue& v) { return v.ToText(); }
};
template <>
struct StoredType<QStringList> {
    static QStringList Read(const LayoutValue& v);  // a list of texts ("Lines.Strings")
};
template <>
struct StoredType<QColor> {
    static QColor Read(const LayoutValue& v);  // a colour's name ("clBtnFace")
};

// An enumerated setting's identifiers and values, as one table.
template <class E>
using EnumNames = std::vector<std::pair<QLatin1String, E>>;

template <class E>
E ReadEnum(const LayoutValue& v, const EnumNames<E>& names)
{
    const QString identifier = v.ToIdentifier();
    for (const auto& [name, value] : names)
        if (identifier == name)
            return value;
    InvalidValue(identifier);
}

class StoredSettings {
public:
    using Setter = std::function<void(const LayoutValue& value)>;

    // A setting that reads the layout's value itself.
    void Add(const QString& name, Setter setter) { setters_.insert(name, std::move(setter)); }
    // A setting of type T: `set` is given the value already read as a T.
    template <class T, class Set>
    void Add(const QString& name, Set set)
    {
        Add(name, Setter([set = std::move(set)](const LayoutValue& v) { set(StoredType<T>::Read(v)); }));
    }
    // An enumerated setting: `set` is given the value its identifier names.
    template <class E, class Set>
    void AddEnum(const QString& name, EnumNames<E> names, Set set)
    {
        Add(name, Setter([names = std::move(names), set = std::move(set)](const LayoutValue& v) {
                set(ReadEnum(v, names));
            }));
    }
    // An event: the handler a layout binds to `name` is put in `handler`.
    void AddEvent(const QString& name, TNotifyEvent& handler) { events_.insert(name, &handler); }

    // Raise EReadError for a name that is not registered.
    void Apply(const QString& name, const LayoutValue& value) const;
    void Bind(const QString& event, TNotifyEvent handler) const;

private:
    QHash<QString, Setter> setters_;
    QHash<QString, TNotifyEvent*> events_;
};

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
        settings.template Add<int>(QLatin1String(name),
                                   [&target, bound = bound](int value) { target.SetStoredBound(bound, value); });
    for (const auto& [name, setPart] : FontSettings())
        settings.Add(name, [&target, setPart = setPart](const LayoutValue& v) {
            TFont font = target.StoredFont();
            setPart(font, v);
            target.SetStoredFont(font);
        });
}
