#include "students/student_portal_code.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "platform/core/latin_digits.h"

namespace student_portal_code {

namespace {
const QString kAlphabet = QStringLiteral("0123456789ABCDEFGHJKMNPQRSTVWXYZ");
const QString kPrefix = QStringLiteral("ST-");

// The secret as typed, in the alphabet's letters; empty when a character is outside it.
QString secretLetters(QString typed) {
  typed.replace(QLatin1Char('O'), QLatin1Char('0')).replace(QLatin1Char('I'), QLatin1Char('1')).replace(QLatin1Char('L'), QLatin1Char('1'));
  for (const QChar c : typed) {
    if (!kAlphabet.contains(c)) return {};
  }
  return typed;
}
}  // namespace

QString newSecret() {
  QString secret;
  for (int i = 0; i < kSecretLength; ++i) secret += kAlphabet.at(QRandomGenerator::system()->bounded(kAlphabet.size()));
  return secret;
}

QString fullCode(const QString &shortCode, const QString &secret) {
  return shortCode + QLatin1Char('-') + secret.left(kSecretLength / 2) + QLatin1Char('-') + secret.mid(kSecretLength / 2);
}

QString normalize(const QString &typed) {
  static const QRegularExpression space(QStringLiteral("\\s+"));
  QString code = text::latinDigits(typed.trimmed().toUpper());
  code.remove(space);
  if (code.isEmpty()) return code;
  if (code.startsWith(kPrefix)) {
    code = code.mid(kPrefix.size());
  } else if (code.startsWith(QStringLiteral("ST"))) {
    code = code.mid(2);
  }
  // The digits of the short code, then the secret: after the first dash, or, typed without
  // dashes, the last ten characters.
  static const QRegularExpression digits(QStringLiteral("^\\d+$"));
  const qsizetype dash = code.indexOf(QLatin1Char('-'));
  const QString number = dash >= 0 ? code.left(dash) : code.left(code.size() - kSecretLength);
  const QString rest = dash >= 0 ? code.mid(dash + 1) : code.right(kSecretLength);
  if (code.size() > kSecretLength && digits.match(number).hasMatch()) {
    const QString secret = secretLetters(QString(rest).remove(QLatin1Char('-')));
    if (secret.size() == kSecretLength) return fullCode(kPrefix + number, secret);
  }
  return kPrefix + code;
}

QString shortCode(const QString &code) {
  static const QRegularExpression digits(QStringLiteral("^ST-\\d+"));
  const QRegularExpressionMatch match = digits.match(code);
  return match.hasMatch() ? match.captured(0) : code;
}

bool isFull(const QString &code) {
  static const QRegularExpression full(QStringLiteral("^ST-\\d+-[0-9A-HJKMNP-TV-Z]{5}-[0-9A-HJKMNP-TV-Z]{5}$"));
  return full.match(code).hasMatch();
}

QString documentId(const QString &code) {
  return QStringLiteral("sp_") + QString::fromLatin1(QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString documentIdPattern() { return QStringLiteral("sp_[0-9a-f]{64}"); }

}  // namespace student_portal_code
