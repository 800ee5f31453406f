#include "platform/core/typed_phone.h"

#include "platform/core/latin_digits.h"

namespace typed_phone {

namespace {

bool isDash(char16_t u) {
  return u == u'-' || (u >= 0x2010 && u <= 0x2015) || u == 0x2212 || u == 0xFE63 || u == 0xFF0D;
}

// Marks a number picks up when it is copied out of a right-to-left text or a contact card:
// direction marks, embeddings and isolates, zero-width joiners and the byte-order mark.
bool isInvisibleMark(char16_t u) {
  return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x200B && u <= 0x200D) || (u >= 0x202A && u <= 0x202E) ||
         (u >= 0x2066 && u <= 0x2069) || u == 0xFEFF;
}

bool isSeparator(QChar c) { return c.isSpace() || isDash(c.unicode()) || isInvisibleMark(c.unicode()); }

QString foreignCharacter(const QString &what, QChar c) {
  return QStringLiteral(
             u"%1 يحوي حرفاً لا يكون في رقم هاتف: «%2». اكتب الأرقام وحدها؛ تُقبل المسافات "
             u"والشرطات بينها وعلامة + في أولها.")
      .arg(what, QString(c));
}

}  // namespace

Reading read(const QString &what, const QString &typed) {
  Reading reading;
  bool started = false;  // a digit or the "+" has been met
  for (const QChar c : typed) {
    const QChar digit = text::latinDigit(c);
    if (digit >= QLatin1Char('0') && digit <= QLatin1Char('9')) {
      reading.digits.append(digit);
      started = true;
      continue;
    }
    if (isSeparator(c)) continue;
    if (c == QLatin1Char('+') && !started) {
      reading.plus = true;
      started = true;
      continue;
    }
    reading.digits.clear();
    reading.plus = false;
    reading.refusal = foreignCharacter(what, c);
    return reading;
  }
  if (reading.digits.isEmpty()) {
    reading.plus = false;
    reading.refusal = QStringLiteral(u"%1 لا يحوي أي رقم؛ اكتبه بالأرقام مثل 01012345678.").arg(what);
  }
  return reading;
}

QString refusalIfTyped(const QString &what, const QString &typed) {
  return typed.trimmed().isEmpty() ? QString() : read(what, typed).refusal;
}

}  // namespace typed_phone
