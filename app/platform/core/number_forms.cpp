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

QString fileSize(qint64 bytes) {
  if (bytes <= 0) return QStringLiteral(u"0 ميجابايت");
  const double mebibytes = static_cast<double>(bytes) / 1048576.0;
  if (mebibytes >= 1) return QString::number(mebibytes, 'f', 1) + QStringLiteral(u" ميجابايت");
  return QString::number(static_cast<double>(bytes) / 1024.0, 'f', 1) + QStringLiteral(u" كيلوبايت");
}

QString statedFileSize(const QString &stated) {
  static const QRegularExpression sized(
      QStringLiteral(u"^\\s*(\\d+(?:[.,]\\d+)?)\\s*(?:(kb|كيلو(?:بايت)?)|(mb|ميجا(?:بايت)?)|(gb|جيجا(?:بايت)?))\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = sized.match(stated);
  if (!m.hasMatch()) return stated;
  const QString unit = m.hasCaptured(2)   ? QStringLiteral(u"كيلوبايت")
                       : m.hasCaptured(3) ? QStringLiteral(u"ميجابايت")
                                          : QStringLiteral(u"جيجابايت");
  return QString(m.captured(1)).replace(u',', u'.') + u' ' + unit;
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
