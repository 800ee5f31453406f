// Loose matching of the library's Arabic and English texts: one normalised form of text, and
// the grade, term and kind a file's title and labels point at.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "services/grade_option.h"

struct Post;

class SmartClassifier {
 public:
  // Lower case; alef, yeh, kaf and taa marbuta variants folded; harakat and tatweel removed;
  // Arabic-Indic digits as ASCII; white space collapsed and trimmed. Memoised per thread (at
  // most 4,000 entries, never evicted), so a worker thread starts with an empty memo.
  static QString normalize(const QString &text);
  // True when the (already normalised) text contains the normalised form of a keyword.
  static bool any(const QString &normalizedText, const QStringList &keywords);
  // "الترم الأول", "الترم الثاني" or "الكل".
  static QString term(const QString &text);
  // The kind the labels name first, else the kind the text names, else "مذكرات".
  static QString kind(const QString &text, const QStringList &labels);
  static std::optional<GradeDef> grade(const QString &text);
  // Whether a file belongs under a kind chip of the library.
  static bool matchesKind(const Post &post, const QString &chip);

  // Empties this thread's memo: a worker starts and ends with none.
  static void clearThreadMemo();
  // Entries held by this thread's memo (for tests of its bound).
  static int memoSizeForTesting();
};

// The library grade with this id, when there is one.
std::optional<GradeDef> libraryGradeById(const QString &gradeId);
