/*
 * Defines the player's logging category, lcPlayer, named learn3a.player.
 */
#include "player/Logging.h"

Q_LOGGING_CATEGORY(lcPlayer, "learn3a.player")
