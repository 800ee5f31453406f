// Saving a looked-up word, the one way every star of the dictionary does it: the word is among
// the dictionary favourites and in the student's wordbook with the entry's meaning, or in
// neither. The favourites decide which way a press goes.
#pragma once
#include <QCoroTask>
#include <QString>

#include "dictionary/dictionary_entry.h"

namespace saved_word {
// True when the word is saved after the call. sourceDocument: where the student met the word.
QCoro::Task<bool> toggle(DictionaryEntry entry, QString sourceDocument);
}  // namespace saved_word
