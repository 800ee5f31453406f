#include "platform/core/latin_digits.h"

namespace text {

QChar latinDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= 0x0660 && u <= 0x0669) return QChar(u'0' + (u - 0x0660));
  if (u >= 0x06F0 && u <= 0x06F9) return QChar(u'0' + (u - 0x06F0));
  return c;
}

QString latinDigits(const QString &value) {
  QString out = value;
  for (QChar &c : out) c = latinDigit(c);
  return out;
}

}  // namespace text
