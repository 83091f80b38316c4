#pragma once
// Stored settings as layouts hold them. Each kind declares its own settings
// beside it, as a table from the setting's name to its setter; a name that
// is not in a kind's table goes to the kind it derives from. The settings
// every screen and control has, its rectangle and its font, are read here
// for both alike.

#include "ui/Layout.h"
#include "ui/Types.h"

#include <QHash>
#include <QString>
#include <initializer_list>
#include <utility>

template <class Target>
class SettingsTable {
public:
    using Setter = void (*)(Target& target, const LayoutValue& value);

    SettingsTable(std::initializer_list<std::pair<const char*, Setter>> rows)
    {
        for (const auto& [name, setter] : rows)
            rows_.insert(QString::fromLatin1(name), setter);
    }
    // Applies the setting if the table has it; false if it does not.
    bool Apply(Target& target, const QString& name, const LayoutValue& value) const
    {
        const Setter setter = rows_.value(name);
        if (!setter)
            return false;
        setter(target, value);
        return true;
    }

private:
    QHash<QString, Setter> rows_;
};

// Raises EReadError for a setting that no table has.
[[noreturn]] void NoSuchSetting(const QString& name);
// Raises EReadError for a value the setting cannot take.
[[noreturn]] void InvalidValue(const QString& value = QString());

// One part of a font setting ("Name", "Height", "Color", "Style", "Charset").
void ApplyFontSetting(TFont& font, const QString& part, const LayoutValue& value);

// The rectangle and font of a screen or control. `Target` has
// SetStoredBound(int which, int value) (0 Left, 1 Top, 2 Width, 3 Height),
// StoredFont() and SetStoredFont(const TFont&).
template <class Target>
bool ApplyCommonSetting(Target& target, const QString& name, const LayoutValue& value)
{
    static const QHash<QString, int> bounds = {{QStringLiteral("Left"), 0},
                                               {QStringLiteral("Top"), 1},
                                               {QStringLiteral("Width"), 2},
                                               {QStringLiteral("Height"), 3}};
    if (const auto it = bounds.constFind(name); it != bounds.constEnd()) {
        target.SetStoredBound(*it, value.ToInt());
        return true;
    }
    if (name.startsWith(QLatin1String("Font."))) {
        TFont font = target.StoredFont();
        ApplyFontSetting(font, name.mid(5), value);
        target.SetStoredFont(font);
        return true;
    }
    return false;
}
