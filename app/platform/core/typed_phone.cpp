/*
 * Scans the typed text once, gathering digits and remembering the first letter that follows one.
 * That letter refuses the number only if another digit comes later, so words before or after the
 * number pass. A form's optional field goes through the blank check first, then the same scan.
 */
#include "platform/core/typed_phone.h"

#include <optional>

#include "platform/core/latin_digits.h"

namespace typed_phone {

namespace {

QString foreignCharacter(const QString &what, QChar c) {
  return QStringLiteral(u"%1 يحوي حرفاً لا يكون في رقم هاتف: «%2». اكتب الأرقام وحدها دون حروف بينها.")
      .arg(what, QString(c));
}

}  // namespace

Reading read(const QString &what, const QString &typed) {
  Reading reading;
  std::optional<QChar> letterAfterADigit;  // the first letter met after the first digit
  for (const QChar c : typed) {
    const QChar digit = text::latinDigit(c);
    if (digit >= QLatin1Char('0') && digit <= QLatin1Char('9')) {
      // With "01O2", 0 and 1 are gathered, O is remembered, and 2 triggers the refusal naming O;
      // "012 home" ends without one.
      if (letterAfterADigit) {
        reading.digits.clear();
        reading.refusal = foreignCharacter(what, *letterAfterADigit);
        return reading;
      }
      reading.digits.append(digit);
      continue;
    }
    if (c == QLatin1Char('+') && reading.digits.isEmpty()) reading.plus = true;
    if (c.isLetter() && !reading.digits.isEmpty() && !letterAfterADigit) letterAfterADigit = c;
  }
  if (reading.digits.isEmpty()) {
    reading.plus = false;
    reading.refusal = QStringLiteral(u"%1 لا يحوي أي رقم؛ اكتبه بالأرقام مثل 01012345678.").arg(what);
  }
  return reading;
}

QString refusalIfTyped(const QString &what, const QString &typed) {
  // Blank text must be caught here because read refuses it as having no digit.
  return typed.trimmed().isEmpty() ? QString() : read(what, typed).refusal;
}

}  // namespace typed_phone
