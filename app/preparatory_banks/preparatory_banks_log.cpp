/*
 * Defines the preparatory banks log category, with info as its lowest default level.
 */
#include "preparatory_banks/preparatory_banks_log.h"

Q_LOGGING_CATEGORY(lcPreparatoryBanks, "tarnavelo.preparatory_banks", QtInfoMsg)
