#include "ui/Settings.h"

#include "ui/Exceptions.h"

void NoSuchSetting(const QString& name) { throw EReadError(QStringLiteral("Property %1 does not exist").arg(name)); }

void InvalidValue(const QString& value)
{
    throw EReadError(value.isEmpty() ? QStringLiteral("Invalid property value")
                                     : QStringLiteral("Invalid property value %1").arg(value));
}

void ApplyFontSetting(TFont& font, const QString& part, const LayoutValue& value)
{
    if (part == QLatin1String("Name")) {
        font.Name = value.ToText();
    } else if (part == QLatin1String("Height")) {
        font.Height = value.ToInt();
    } else if (part == QLatin1String("Color")) {
        const QColor colour = Colors::FromName(value.ToIdentifier());
        if (!colour.isValid())
            InvalidValue(value.text);
        font.Color = colour;
    } else if (part == QLatin1String("Style")) {
        if (value.kind != LayoutValue::Kind::Set)
            InvalidValue();
        font.Bold = false;
        for (const QString& style : value.list) {
            if (style != QLatin1String("fsBold"))
                InvalidValue(style);
            font.Bold = true;
        }
    } else if (part == QLatin1String("Charset")) {
        static const QHash<QString, int> names = {{QStringLiteral("ANSI_CHARSET"), ANSI_CHARSET},
                                                  {QStringLiteral("DEFAULT_CHARSET"), DEFAULT_CHARSET},
                                                  {QStringLiteral("GB2312_CHARSET"), GB2312_CHARSET}};
        if (value.kind == LayoutValue::Kind::Integer)
            font.Charset = value.ToInt();
        else if (names.contains(value.text))
            font.Charset = names.value(value.text);
        else
            InvalidValue(value.text);
    } else {
        NoSuchSetting(QStringLiteral("Font.") + part);
    }
}
