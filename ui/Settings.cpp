#include "ui/Settings.h"

#include "base/Exceptions.h"

namespace {
[[noreturn]] void NoSuchSetting(const QString& name)
{
    throw EReadError(QStringLiteral("Property %1 does not exist").arg(name));
}
}  // namespace

void StoredSettings::Apply(const QString& name, const LayoutValue& value) const
{
    const auto setter = setters_.constFind(name);
    if (setter == setters_.constEnd())
        NoSuchSetting(name);
    (*setter)(value);
}

void StoredSettings::Bind(const QString& event, TNotifyEvent handler) const
{
    TNotifyEvent* slot = events_.value(event);
    if (!slot)
        NoSuchSetting(event);
    *slot = std::move(handler);
}

void InvalidValue(const QString& value)
{
    throw EReadError(value.isEmpty() ? QStringLiteral("Invalid property value")
                                     : QStringLiteral("Invalid property value %1").arg(value));
}

const std::vector<std::pair<QString, FontPartSetter>>& FontSettings()
{
    static const std::vector<std::pair<QString, FontPartSetter>> parts = {
        {QStringLiteral("Font.Name"), [](TFont& font, const LayoutValue& v) { font.Name = v.ToText(); }},
        {QStringLiteral("Font.Height"), [](TFont& font, const LayoutValue& v) { font.Height = v.ToInt(); }},
        {QStringLiteral("Font.Color"),
         [](TFont& font, const LayoutValue& v) {
             const QColor colour = Colors::FromName(v.ToIdentifier());
             if (!colour.isValid())
                 InvalidValue(v.text);
             font.Color = colour;
         }},
        {QStringLiteral("Font.Style"),
         [](TFont& font, const LayoutValue& v) {
             if (v.kind != LayoutValue::Kind::Set)
                 InvalidValue();
             font.Bold = false;
             for (const QString& style : v.list) {
                 if (style != QLatin1String("fsBold"))
                     InvalidValue(style);
                 font.Bold = true;
             }
         }},
        {QStringLiteral("Font.Charset"),
         [](TFont& font, const LayoutValue& v) {
             static const QHash<QString, int> names = {{QStringLiteral("ANSI_CHARSET"), ANSI_CHARSET},
                                                       {QStringLiteral("DEFAULT_CHARSET"), DEFAULT_CHARSET},
                                                       {QStringLiteral("GB2312_CHARSET"), GB2312_CHARSET}};
             if (v.kind == LayoutValue::Kind::Integer)
                 font.Charset = v.ToInt();
             else if (names.contains(v.text))
                 font.Charset = names.value(v.text);
             else
                 InvalidValue(v.text);
         }},
    };
    return parts;
}
