// The dictionary's authored word lists, compiled in as resources.
#pragma once
#include <QList>
#include <QString>

#include "platform/core/json_fwd.h"

struct DictionaryEntry;

namespace word_list_files {
// The parsed file, or an empty array (with one log line) when it cannot be read.
Json read(const QString &name);
// The three fixed lists: stage vocabulary (21), irregular verbs (36), expressions (8).
const QList<DictionaryEntry> &stageVocabulary();
const QList<DictionaryEntry> &irregularVerbs();
const QList<DictionaryEntry> &expressions();
}  // namespace word_list_files
