/*
 * Defines these screens' log category, with debug messages off by default.
 */
#include "community_screens/community_screens_log.h"

Q_LOGGING_CATEGORY(lcCommunityScreens, "tarnavelo.community_screens", QtInfoMsg)
