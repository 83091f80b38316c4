#pragma once

#include <QByteArray>
#include <QString>

// The settings a player understands, read from the game area's stored
// state (ControlData): a header, the area's extent, then 24 typed values.
struct FlashSettings {
    QString quality;  // "high"
    QString scale;    // "showAll"
    bool valid = false;
};

FlashSettings ParseControlData(const QByteArray& data);
