// The text rules of the dictionary's lookups: the Arabic test and normalisation, English base
// forms, edit distance and the Arabic kind labels of English parts of speech.
#pragma once
#include <QSet>
#include <QString>

namespace dictionary_text {
// At least one character in U+0600..U+06FF.
bool isArabic(const QString &text);
// Harakat and dagger alef removed, alef, teh marbuta, alef maqsura and hamza seats unified, trimmed.
QString normalizeArabic(const QString &text);
// Base forms an inflected lower-case English word may come from.
QSet<QString> stemWordCandidates(const QString &q);
// Insert, delete and substitute cost 1, over UTF-16 units.
int levenshteinDistance(const QString &a, const QString &b);
// The same distance when it is at most limit (0 or more), else limit + 1: it stops as soon as
// the distance is sure to be over.
int levenshteinDistanceWithin(const QString &a, const QString &b, int limit);
// "noun" -> "اسم (Noun)" ...; an unknown text is kept, the empty text gives "مفردة".
QString mapPartOfSpeech(const QString &partOfSpeech);
}  // namespace dictionary_text
