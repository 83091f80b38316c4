/*
 * Looks up registered settings and events by name and converts list and colour values. Unknown
 * names and unreadable values raise EReadError. FontSettings builds, once, the table of font parts
 * that AddCommonSettings registers for screens and controls alike; each part changes one field of
 * a copy of the font.
 */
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
    // value gives null for an event that was never registered, which is then reported the same way
    // as a missing setting.
    TNotifyEvent* slot = events_.value(event);
    if (!slot)
        NoSuchSetting(event);
    *slot = std::move(handler);
}

QStringList StoredType<QStringList>::Read(const LayoutValue& v)
{
    if (v.kind != LayoutValue::Kind::TextList)
        InvalidValue();
    return v.list;
}

QColor StoredType<QColor>::Read(const LayoutValue& v)
{
    // A colour is given by identifier; an unknown name gives an invalid QColor, which is refused
    // with the value's text in the message.
    const QColor colour = Colors::FromName(v.ToIdentifier());
    if (!colour.isValid())
        InvalidValue(v.text);
    return colour;
}

void InvalidValue(const QString& value)
{
    throw EReadError(value.isEmpty() ? QStringLiteral("Invalid property value")
                                     : QStringLiteral("Invalid property value %1").arg(value));
}

const std::vector<std::pair<QString, FontPartSetter>>& FontSettings()
{
    // Built on first use; the static table stays valid for the references handed out.
    static const std::vector<std::pair<QString, FontPartSetter>> parts = {
        {QStringLiteral("Font.Name"),
         [](TFont& font, const LayoutValue& v) { font.Name = StoredType<QString>::Read(v); }},
        {QStringLiteral("Font.Height"),
         [](TFont& font, const LayoutValue& v) { font.Height = StoredType<int>::Read(v); }},
        {QStringLiteral("Font.Color"),
         [](TFont& font, const LayoutValue& v) { font.Color = StoredType<QColor>::Read(v); }},
        {QStringLiteral("Font.Style"),
         [](TFont& font, const LayoutValue& v) {
             if (v.kind != LayoutValue::Kind::Set)
                 InvalidValue();
             // Cleared first, so an empty set means not bold; any style other than fsBold is
             // refused.
             font.Bold = false;
             for (const QString& style : v.list) {
                 if (style != QLatin1String("fsBold"))
                     InvalidValue(style);
                 font.Bold = true;
             }
         }},
        {QStringLiteral("Font.Charset"),
         [](TFont& font, const LayoutValue& v) {
             static const EnumNames<int> names = {{QLatin1String("ANSI_CHARSET"), ANSI_CHARSET},
                                                  {QLatin1String("DEFAULT_CHARSET"), DEFAULT_CHARSET},
                                                  {QLatin1String("GB2312_CHARSET"), GB2312_CHARSET}};
             // A number is taken as it is; a name must be one of these.
             font.Charset = v.kind == LayoutValue::Kind::Integer ? StoredType<int>::Read(v) : ReadEnum(v, names);
         }},
    };
    return parts;
}
