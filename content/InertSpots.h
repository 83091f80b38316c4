#pragma once
// A screen's inert hot spots as its layout places them: the images after its
// page picture that have no click handler. They are made after the live hot
// spots and so lie above them: where one overlaps a live spot, a click there
// plays nothing.

#include "base/Layout.h"

#include <QFile>
#include <QRect>
#include <QRegion>
#include <vector>

inline std::vector<QRect> InertSpots(const QString& layoutFile)
{
    QFile file(layoutFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The pictures themselves are not needed here.
    const auto anyPicture = [](const QString&, bool* found) {
        *found = true;
        return QByteArray();
    };
    std::vector<QRect> inert;
    for (const LayoutObject& object : ParseLayout(file.readAll(), anyPicture).children) {
        if (object.kind != QLatin1String("TImage"))
            continue;
        QRect rect;
        bool picture = false, handler = false;
        for (const auto& [name, value] : object.properties) {
            picture |= name == QLatin1String("Picture.Data");
            handler |= name == QLatin1String("OnClick");
            if (name == QLatin1String("Left"))
                rect.moveLeft(value.ToInt());
            else if (name == QLatin1String("Top"))
                rect.moveTop(value.ToInt());
            else if (name == QLatin1String("Width"))
                rect.setWidth(value.ToInt());
            else if (name == QLatin1String("Height"))
                rect.setHeight(value.ToInt());
        }
        if (!picture && !handler)
            inert.push_back(rect);
    }
    return inert;
}

// The part of `spot` where a click reaches nothing, under the inert spots.
inline QRegion DeadPart(const QRect& spot, const std::vector<QRect>& inert)
{
    QRegion dead;
    for (const QRect& above : inert)
        dead += spot & above;
    return dead;
}
