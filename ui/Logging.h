#pragma once
// The diagnostics of this folder's code, under the category "learn3a.ui"
// (QT_LOGGING_RULES="learn3a.ui.warning=false" silences them).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUi)
