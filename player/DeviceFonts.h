#pragma once

#include <QMap>
#include <QString>

// The installed font a movie's device text is drawn with, for text in any
// of the names Flash knew ("_sans", "宋体", "Arial" ...): a sans face that
// holds Chinese glyphs, by the file it is in, found through fontconfig.
// Key "sans"; left out when no such font is installed.
QMap<QString, QString> ChineseDeviceFontFiles();
