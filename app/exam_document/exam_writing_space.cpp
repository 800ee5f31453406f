#include "exam_document/exam_writing_space.h"

#include <QRegularExpression>
#include <algorithm>

namespace exam_writing {

namespace {

// The figure written in digits before a unit word: "(110) words", "110 words", "150-180 words",
// "(4) sentences"; the first match of the unit counts.
int figureBefore(const QString &title, const QString &unit) {
  const QRegularExpression pattern(QStringLiteral("(\\d+)\\s*\\)?\\s*(?:[-–]\\s*\\d+\\s*)?") + unit + QStringLiteral("\\b"),
                                   QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = pattern.match(title);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace

int linesForAskedLength(const QString &title) {
  const int words = figureBefore(title, QStringLiteral("words?"));
  const int wordLines = words > 0 ? (words + wordsPerLine - 1) / wordsPerLine : 0;
  return std::max({wordLines, figureBefore(title, QStringLiteral("sentences?")), figureBefore(title, QStringLiteral("lines?"))});
}

int writingLinesFor(int formLines, const QString &title) {
  return formLines > 0 ? std::max(formLines, linesForAskedLength(title)) : formLines;
}

}  // namespace exam_writing
