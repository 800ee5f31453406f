// The instant search over a list of entries (the database, then the online cache): Arabic by
// normalised meaning; English by exact word, base form or verb form, prefix, synonym or
// collocation, contained text, then near spellings when little was found.
#pragma once
#include <QList>

#include "dictionary/dictionary_entry.h"

namespace offline_search {
QList<DictionaryEntry> search(const QList<const QList<DictionaryEntry> *> &lists, const QString &query);
}
