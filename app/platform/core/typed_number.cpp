#include "platform/core/typed_number.h"

#include <QRegularExpression>
#include <cmath>

#include "platform/core/latin_digits.h"
#include "platform/core/text_limits.h"

namespace typed_number {

namespace {

// What was typed, as the sentence quotes it back: a long paste only by its start.
QString quoted(const QString &typed) {
  return QStringLiteral(u"«") + text_limits::excerpt(typed.trimmed(), 24, 1) + QStringLiteral(u"»");
}

// The typed text in the form the reader parses: Latin digits, "." for the decimal sign, no
// spaces or thousands separators. Empty when it is no plain decimal number.
QString plainForm(const QString &typed) {
  QString text = text::latinDigits(typed);
  text.replace(QChar(0x066B), QLatin1Char('.'));  // Arabic decimal separator
  text.remove(QChar(0x066C));                     // Arabic thousands separator
  static const QRegularExpression spaces(QStringLiteral("[\\s\\x{00A0}\\x{202F}]"));
  text.remove(spaces);
  static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(,\\d{3})+(\\.\\d+)?$"));
  if (grouped.match(text).hasMatch()) text.remove(QLatin1Char(','));
  static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
  return plain.match(text).hasMatch() ? text : QString();
}

// What keeps a number out of its field, in the order the sentences name it.
enum class Misfit { none, negative, tooLarge, tooSmall, fraction };

Misfit misfit(double value, bool negative, const NumberRule &rule) {
  if (negative && rule.least >= 0) return Misfit::negative;
  // Digits too many for a double read as the largest number there is: larger than any field.
  if (!std::isfinite(value) || value > rule.most) return Misfit::tooLarge;
  if (value < rule.least) return Misfit::tooSmall;
  if (rule.wholeOnly && value != std::floor(value)) return Misfit::fraction;
  return Misfit::none;
}
}  // namespace

QString shown(double value) {
  if (!std::isfinite(value)) return QString::number(value);
  if (value == std::floor(value) && std::fabs(value) < 1e15) return QString::number(value, 'f', 0);
  return QString::number(value, 'g', 12);
}

bool holds(const NumberRule &rule, double value) {
  return !std::isnan(value) && misfit(value, value < 0, rule) == Misfit::none;
}

Reading read(const QString &what, const QString &typed, const NumberRule &rule) {
  Reading reading;
  if (typed.trimmed().isEmpty()) {
    if (!rule.optional) reading.refusal = QStringLiteral(u"اكتب %1 رقماً.").arg(what);
    return reading;
  }
  const QString plain = plainForm(typed);
  if (plain.isEmpty()) {
    reading.refusal = QStringLiteral(u"%1: اكتب رقماً مثل 150؛ %2 ليس رقماً.").arg(what, quoted(typed));
    return reading;
  }
  bool ok = false;
  double value = plain.toDouble(&ok);
  const bool negative = plain.startsWith(QLatin1Char('-')) && value != 0;
  if (!ok) value = negative ? -HUGE_VAL : HUGE_VAL;
  switch (misfit(value, negative, rule)) {
    case Misfit::negative:
      reading.refusal = QStringLiteral(u"%1: لا يُقبل رقم سالب، و%2 سالب.").arg(what, quoted(typed));
      return reading;
    case Misfit::tooLarge:
      reading.refusal =
          QStringLiteral(u"%1: أكبر ما يتسع له الحقل %2، و%3 أكبر منه.").arg(what, shown(rule.most), quoted(typed));
      return reading;
    case Misfit::tooSmall:
      reading.refusal =
          QStringLiteral(u"%1: أصغر ما يُقبل %2، و%3 أصغر منه.").arg(what, shown(rule.least), quoted(typed));
      return reading;
    case Misfit::fraction:
      reading.refusal = QStringLiteral(u"%1: اكتب عدداً صحيحاً بلا كسور؛ %2 فيه كسر.").arg(what, quoted(typed));
      return reading;
    case Misfit::none:
      break;
  }
  reading.value = value;
  return reading;
}

}  // namespace typed_number
