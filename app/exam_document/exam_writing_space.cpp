#include "exam_document/exam_writing_space.h"

#include <QRegularExpression>
#include <algorithm>

namespace exam_writing {

namespace {

// The figure written in digits before a unit word: "(110) words", "110 words", "150-180 words",
// "(4) sentences"; the first match of the unit counts. The patterns are compiled once: every
// block's height estimate asks for them, several times per exam file.
QRegularExpression lengthPattern(const QString &unit) {
  return QRegularExpression(QStringLiteral("(\\d+)\\s*\\)?\\s*(?:[-–]\\s*\\d+\\s*)?") + unit + QStringLiteral("\\b"),
                            QRegularExpression::CaseInsensitiveOption);
}

int figureBefore(const QString &title, const QRegularExpression &pattern) {
  const QRegularExpressionMatch m = pattern.match(title);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace

int linesForAskedLength(const QString &title) {
  static const QRegularExpression wordsPattern = lengthPattern(QStringLiteral("words?"));
  static const QRegularExpression sentencesPattern = lengthPattern(QStringLiteral("sentences?"));
  static const QRegularExpression linesPattern = lengthPattern(QStringLiteral("lines?"));
  const int words = figureBefore(title, wordsPattern);
  const int wordLines = words > 0 ? (words + wordsPerLine - 1) / wordsPerLine : 0;
  return std::max({wordLines, figureBefore(title, sentencesPattern), figureBefore(title, linesPattern)});
}

int writingLinesFor(int formLines, const QString &title) {
  return formLines > 0 ? std::max(formLines, linesForAskedLength(title)) : formLines;
}

}  // namespace exam_writing
