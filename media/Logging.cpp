/*
 * Defines lcMedia, the logging category for the media code's warnings.
 */
#include "media/Logging.h"

Q_LOGGING_CATEGORY(lcMedia, "learn3a.media")
