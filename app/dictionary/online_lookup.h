// The online half of a lookup: the public dictionary API ("endpoints.dictionary") and the public
// translation endpoint ("endpoints.translation"), both deployment settings. With neither set no
// request leaves the machine and every call answers nothing. Answers are untrusted text: they
// are read only as plain strings of the expected shape.
#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

#include "dictionary/dictionary_entry.h"

namespace online_lookup {
bool dictionaryConfigured();
bool translationConfigured();
// The trimmed translation, or nothing on any failure, time-out or empty result.
QCoro::Task<std::optional<QString>> translateTextPublic(QString text, QString source, QString target);
// A sentence translated, or a word or two-word phrase completed from the dictionary API.
QCoro::Task<std::optional<DictionaryEntry>> fetchOnlineLookup(QString query, bool isArabic);
}  // namespace online_lookup
