#include "curriculum/lesson_word_match.h"

namespace {

QString lessonWordFolded(const QString &text) { return text.trimmed().toLower(); }

// Whether needle occurs in text where a word begins: at its start or after a character that is
// no letter or digit. What follows may go on ("strength" begins "strengths").
bool holdsFromAWordStart(const QString &text, const QString &needle) {
  for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1))
    if (at == 0 || !text.at(at - 1).isLetterOrNumber()) return true;
  return false;
}

}  // namespace

qsizetype lesson_words::matchingIndex(const QString &lessonWord, const QStringList &words) {
  const QString wanted = lessonWordFolded(lessonWord);
  if (wanted.isEmpty()) return -1;
  QStringList folded;
  folded.reserve(words.size());
  for (const QString &word : words) folded << lessonWordFolded(word);
  const qsizetype same = folded.indexOf(wanted);
  if (same >= 0) return same;
  for (qsizetype i = 0; i < folded.size(); ++i) {
    // An empty word would be held by every lesson word.
    if (!folded[i].isEmpty() && (holdsFromAWordStart(folded[i], wanted) || holdsFromAWordStart(wanted, folded[i])))
      return i;
  }
  return -1;
}
