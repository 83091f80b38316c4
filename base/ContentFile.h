#pragma once

#include <QString>

// The file to open for a content file name. Content copied from machines
// whose file names ignore letter case often has its names in another case,
// so when `name` itself does not exist, the one entry of its folder whose
// name equals it ignoring ASCII letter case is taken (the first in byte
// order if several do). When none does, `name` comes back unchanged, so the
// open fails and reports the name as it was asked for.
QString ResolveContentFile(const QString& name);
