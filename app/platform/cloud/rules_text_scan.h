// Reading the written rules text: where a quoted string ends, what a name is made of, and the
// names a path pattern binds.
#pragma once
#include <QSet>
#include <QString>
#include <QStringView>

namespace security_rules {
// The position just past the quoted text that starts at `open` (a backslash escapes the next
// character); the end of the text when the quote is never closed.
inline qsizetype pastQuote(QStringView text, qsizetype open) {
  for (qsizetype i = open + 1; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('\\')) {
      ++i;
    } else if (text[i] == QLatin1Char('\'')) {
      return i + 1;
    }
  }
  return text.size();
}

inline bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The names a pattern binds: "teachers/{uid}/posts/{rest=**}" -> uid, rest.
inline QSet<QString> bindingsOf(const QString &pattern) {
  QSet<QString> names;
  for (QString segment : pattern.split(QLatin1Char('/'))) {
    if (!segment.startsWith(QLatin1Char('{')) || !segment.endsWith(QLatin1Char('}'))) continue;
    segment = segment.mid(1, segment.size() - 2);
    if (segment.endsWith(QStringLiteral("=**"))) segment.chop(3);
    names.insert(segment);
  }
  return names;
}
}  // namespace security_rules
