// How library texts are compared: one normal form for Arabic and English titles, questions and
// labels, and whether a file belongs to a named kind of the library.
#pragma once
#include <QString>
#include <optional>

#include "library/post.h"

class SmartClassifier {
 public:
  // Lower case; أ إ آ folded to ا, ى and ی to ي, ک to ك, ة to ه; diacritics and the tatweel
  // removed; Arabic-Indic digits made ASCII; white space collapsed and trimmed. Cached.
  static QString normalize(const QString &text);
  // The library grade a text names by the classifier's own patterns. The catalogue's grade
  // patterns arrive with the library's classification; until then no text names a grade here.
  static std::optional<GradeDef> grade(const QString &text);
  // "الكل" always; otherwise the file's normalised kind equals the kind, or its title or labels
  // carry that kind's words.
  static bool matchesKind(const Post &post, const QString &kind);
};
