#pragma once

#include <QMap>
#include <QString>

// The installed fonts a movie's device text is drawn with, for text in any
// of the names Flash knew ("_sans", "宋体", "Arial" ...): a sans and a
// serif face that hold Chinese glyphs, by the file each is in, found
// through fontconfig. Keys "sans" and "serif"; a missing one is left out.
QMap<QString, QString> ChineseDeviceFontFiles();
