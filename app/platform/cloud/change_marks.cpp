#include "platform/cloud/change_marks.h"

#include "platform/cloud/cloud_ids.h"

namespace change_marks {

namespace {

const QChar kSeparator = QLatin1Char('~');

bool isBinding(const QString &segment) {
  return segment.startsWith(QLatin1Char('{')) && segment.endsWith(QLatin1Char('}'));
}

bool matchesPattern(const QString &collectionPattern, const QString &collectionPath) {
  const QStringList pattern = collectionPattern.split(QLatin1Char('/'));
  const QStringList path = collectionPath.split(QLatin1Char('/'));
  if (pattern.size() != path.size()) return false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    if (!isBinding(pattern[i]) && pattern[i] != path[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<QString> markOf(const QStringList &collectionPatterns, const QString &collectionPath) {
  for (const QString &pattern : collectionPatterns) {
    if (matchesPattern(pattern, collectionPath)) {
      QString id = collectionPath;
      return kCollection + QLatin1Char('/') + id.replace(QLatin1Char('/'), kSeparator);
    }
  }
  return std::nullopt;
}

bool isMark(const QString &documentPath) { return cloud_ids::parentOf(documentPath) == kCollection; }

QString idPattern(const QString &collectionPattern) {
  QStringList parts;
  for (const QString &segment : collectionPattern.split(QLatin1Char('/'))) {
    if (isBinding(segment)) {
      parts << QStringLiteral(".+");
      continue;
    }
    // A name's letters as they are; anything else in a class of its own, so no character reads
    // as the pattern's syntax.
    QString literal;
    for (const QChar c : segment) {
      const bool plain = c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-');
      literal += plain ? QString(c) : QStringLiteral("[%1]").arg(c);
    }
    parts << literal;
  }
  return parts.join(QStringLiteral("[~]"));
}

}  // namespace change_marks
