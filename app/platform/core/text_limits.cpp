#include "platform/core/text_limits.h"

namespace text_limits {

qsizetype length(const QString &text) {
  qsizetype count = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    ++count;
  }
  return count;
}

bool fits(const QString &text, qsizetype most) {
  // A text of at most `most` UTF-16 units has at most as many code points.
  return text.size() <= most || length(text) <= most;
}

QString refusal(const QString &what, const QString &text, qsizetype most) {
  if (fits(text, most)) return {};
  return QStringLiteral(u"%1 أطول من المسموح (%2 حرف، والحد الأقصى %3). يرجى اختصاره ثم المحاولة مرة أخرى.")
      .arg(what, QString::number(length(text)), QString::number(most));
}

QString lineRefusal(const QString &what, const QStringList &names, qsizetype most) {
  for (qsizetype i = 0; i < names.size(); ++i) {
    if (fits(names.at(i), most)) continue;
    return refusal(QStringLiteral(u"%1 في السطر %2").arg(what, QString::number(i + 1)), names.at(i), most);
  }
  return {};
}

QString limitNote(const QString &what, qsizetype most) {
  return QStringLiteral(u"يتسع «%1» لـ %2 حرف على الأكثر.").arg(what, QString::number(most));
}

QString excerpt(const QString &text, qsizetype chars, int lines) {
  qsizetype end = 0;
  qsizetype counted = 0;
  int lineCount = 1;
  while (end < text.size() && counted < chars) {
    if (text.at(end) == QLatin1Char('\n') && ++lineCount > lines) break;
    if (text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate()) ++end;
    ++end;
    ++counted;
  }
  if (end >= text.size()) return text;
  // Cut at a space near the bound rather than inside a word.
  const qsizetype space = text.lastIndexOf(QLatin1Char(' '), end);
  if (space > end - 40 && space > 0) end = space;
  return text.left(end).trimmed() + QStringLiteral(u"…");
}

}  // namespace text_limits
