#pragma once
// The diagnostics of this folder's code, under the category "learn3a.app"
// (QT_LOGGING_RULES="learn3a.app.warning=false" silences them).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)
