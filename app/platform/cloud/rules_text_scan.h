// Reading the written rules text: where a quoted string ends.
#pragma once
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
}  // namespace security_rules
