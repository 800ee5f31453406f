// The comparable form of a text in which Arabic and English names and titles are searched and
// matched: lower case, one letter for each family of spellings (alef with or without hamza,
// final yeh, Persian kaf, ta marbuta), no diacritics or tatweel, Latin digits, single spaces,
// trimmed. Memoised while the table holds fewer than 4000 texts.
#pragma once
#include <QString>

namespace text {

QString arabicSearchForm(const QString &text);
// The same form computed afresh, for callers that keep a memo of their own.
QString arabicSearchFormUnmemoised(const QString &text);
// Trimming as the text rules of the catalogue have it: every ECMAScript white space (U+FEFF
// and the line terminators included) at either end.
QString ecmaTrimmed(const QString &text);
// Every run of ECMAScript white space as one plain space (the ends are not trimmed).
QString ecmaSpacesCollapsed(const QString &text);

}  // namespace text
