/*
 * Defines the primary banks log category, with info as its lowest default level.
 */
#include "primary_banks/primary_banks_log.h"

Q_LOGGING_CATEGORY(lcPrimaryBanks, "tarnavelo.primary_banks", QtInfoMsg)
