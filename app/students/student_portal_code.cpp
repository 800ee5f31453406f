#include "students/student_portal_code.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include "platform/core/typed_secret.h"

namespace student_portal_code {

namespace {
const QString kPrefix = QStringLiteral("ST-");
}  // namespace

QString newSecret() { return typed_secret::newSecret(); }

QString fullCode(const QString &shortCode, const QString &secret) {
  return shortCode + QLatin1Char('-') + typed_secret::grouped(secret);
}

QString normalize(const QString &typed) {
  QString code = typed_secret::plainCode(typed);
  code.remove(QLatin1Char(' '));
  if (code.isEmpty()) return code;
  if (code.startsWith(kPrefix)) {
    code = code.mid(kPrefix.size());
  } else if (code.startsWith(QStringLiteral("ST"))) {
    code = code.mid(2);
  }
  // The digits of the short code, then the secret: after the first dash, or, typed without
  // dashes, the last ten characters. (A secret may begin with digits, so the first dash is what
  // tells a secret one letter short from a whole one after fewer digits.)
  static const QRegularExpression digits(QStringLiteral("^\\d+$"));
  const qsizetype dash = code.indexOf(QLatin1Char('-'));
  const QString number = dash >= 0 ? code.left(dash) : code.left(code.size() - kSecretLength);
  const QString rest = dash >= 0 ? code.mid(dash + 1) : code.right(kSecretLength);
  if (code.size() > kSecretLength && digits.match(number).hasMatch()) {
    const QString secret = typed_secret::read(rest);
    if (!secret.isEmpty()) return fullCode(kPrefix + number, secret);
  }
  return kPrefix + code;
}

QString shortCode(const QString &code) {
  static const QRegularExpression digits(QStringLiteral("^ST-\\d+"));
  const QRegularExpressionMatch match = digits.match(code);
  return match.hasMatch() ? match.captured(0) : code;
}

bool isFull(const QString &code) {
  static const QRegularExpression full(QStringLiteral("^ST-\\d+-") + typed_secret::groupedPattern() + QLatin1Char('$'));
  return full.match(code).hasMatch();
}

QString incompleteCodeSentence(const QString &code) {
  return QStringLiteral(u"كود الطالب (") + code +
         QStringLiteral(
             u") ناقص: اكتب الكود الكامل المطبوع على بطاقة الطالب (مثل ST-4821-K7QFM-2XD9P) أو افتح رابط البطاقة.");
}

QString documentId(const QString &code) {
  return QStringLiteral("sp_") +
         QString::fromLatin1(QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString documentIdPattern() { return QStringLiteral("sp_[0-9a-f]{64}"); }

}  // namespace student_portal_code
