/*
 * Defines the category that Logging.h declares, for every diagnostic here.
 */
#include "app/Logging.h"

Q_LOGGING_CATEGORY(lcApp, "learn3a.app")
