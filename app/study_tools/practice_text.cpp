#include "study_tools/practice_text.h"

namespace practice_text {
namespace {
bool ptIsArabic(QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; }
bool ptIsLatinLetter(QChar c) {
  return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}
bool ptIsLatinAlnum(QChar c) { return ptIsLatinLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')); }
bool ptRunBody(QChar c) { return ptIsLatinAlnum(c) || c.isSpace() || QStringLiteral("-.,:;!?()/'\"").contains(c); }
bool ptRunEnd(QChar c) { return ptIsLatinAlnum(c) || QStringLiteral(".?!)").contains(c); }
}  // namespace

bool startsWithArabic(const QString &text) {
  for (QChar c : text.trimmed()) {
    if (ptIsLatinLetter(c)) return false;
    if (ptIsArabic(c)) return true;
  }
  return false;
}

QString formatBidiArabic(const QString &text) {
  if (text.isEmpty()) return text;
  QString out;
  int i = 0;
  const int n = static_cast<int>(text.size());
  while (i < n) {
    if (!ptIsLatinAlnum(text[i])) {
      out += text[i++];
      continue;
    }
    int end = i;
    while (end < n && ptRunBody(text[end])) ++end;
    // A closing bracket whose opening one stands before the run stays outside with it: split
    // across the isolate, the pair would be drawn as two opening brackets ("((Scrolling").
    for (int k = i, depth = 0; k < end; ++k) {
      if (text[k] == u'(') ++depth;
      if (text[k] == u')' && --depth < 0) {
        end = k;
        break;
      }
    }
    while (end > i + 1 && !ptRunEnd(text[end - 1])) --end;
    out += QChar(0x2066) + text.mid(i, end - i) + QChar(0x2069);
    i = end;
  }
  return out;
}
}  // namespace practice_text
