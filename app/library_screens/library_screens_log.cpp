/*
 * Defines the library screens' log category, with debug output off by default.
 */
#include "library_screens/library_screens_log.h"

Q_LOGGING_CATEGORY(lcLibraryScreens, "tarnavelo.library_screens", QtInfoMsg)
