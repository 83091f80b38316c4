/*
 * Defines, once for the program, the logging category that the header declares.
 */
#include "ui/Logging.h"

Q_LOGGING_CATEGORY(lcUi, "learn3a.ui")
