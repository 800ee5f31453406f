#include "platform/core/number_forms.h"

#include <QRegularExpression>
#include <cmath>

#include "platform/core/bidi_text.h"

namespace number_forms {

QString fraction(const QString &part, const QString &whole) {
  return bidi::isolateLeftToRight(part + QStringLiteral(" / ") + whole);
}

QString fraction(qint64 part, qint64 whole) { return fraction(QString::number(part), QString::number(whole)); }

QString scoreNumber(double value) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  const double rounded = std::round(value * 10) / 10;
  return rounded == std::floor(rounded) ? QString::number(qint64(rounded)) : QString::number(rounded, 'f', 1);
}

QString price(const QString &typed) {
  const QString amount = typed.trimmed();
  static const QRegularExpression bare(QStringLiteral(R"(^\d+(?:[.,]\d+)?$)"));
  return bare.match(amount).hasMatch() ? amount + QStringLiteral(u" ج.م") : amount;
}

QString percentAfter(qint64 percent) {
  return QStringLiteral(" (") + bidi::isolateLeftToRight(QString::number(percent) + u'%') + u')';
}

QString score(double part, double whole) {
  const QString shown = fraction(scoreNumber(part), scoreNumber(whole));
  if (!(whole > 0) || !std::isfinite(part)) return shown;
  return shown + percentAfter(std::lround(100.0 * part / whole));
}

QString score(double part, double whole, double percent) {
  return fraction(scoreNumber(part), scoreNumber(whole)) +
         percentAfter(std::isfinite(percent) ? std::lround(percent) : 0);
}

QString rank(qint64 rank, qint64 size) {
  return bidi::isolateLeftToRight(u'#' + QString::number(rank) + QStringLiteral(" / ") + QString::number(size));
}

}  // namespace number_forms
