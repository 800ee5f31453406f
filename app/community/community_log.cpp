/*
 * Defines the community's log category, with debug messages off by default.
 */
#include "community/community_log.h"

Q_LOGGING_CATEGORY(lcCommunity, "tarnavelo.community", QtInfoMsg)
