/*
 * Defines the area's log category, enabled by default from info level upward.
 */
#include "dictionary_screens/dictionary_screens_log.h"

Q_LOGGING_CATEGORY(lcDictionaryScreens, "tarnavelo.dictionary_screens", QtInfoMsg)
