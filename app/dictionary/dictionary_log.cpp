#include "dictionary/dictionary_log.h"

Q_LOGGING_CATEGORY(lcDictionary, "tarnavelo.dictionary", QtInfoMsg)
