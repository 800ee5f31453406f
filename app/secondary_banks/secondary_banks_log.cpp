/*
 * Defines the secondary banks log category, with info as its lowest default level.
 */
#include "secondary_banks/secondary_banks_log.h"

Q_LOGGING_CATEGORY(lcSecondaryBanks, "tarnavelo.secondary_banks", QtInfoMsg)
