#include "online_exams/online_exam_passcode.h"

#include <QStringList>

#include "platform/cloud/password_hash.h"
#include "platform/core/passcode_key.h"

namespace {
const QString kPrefix = QStringLiteral("pbkdf2$");
}

namespace online_exam_passcode {

QString sealedKey(const QString &examId, const QString &typed) {
  const QString code = typed.trimmed();
  if (code.isEmpty()) return {};
  return passcode_key::of(examId, code);
}

QString sealedKeyPattern() { return passcode_key::pattern(); }

QString seal(const QString &clearPasscode) {
  const QString trimmed = clearPasscode.trimmed();
  if (trimmed.isEmpty()) return {};
  const password_hash::Hashed hashed = password_hash::hash(trimmed);
  return kPrefix + QString::number(hashed.iterations) + QLatin1Char('$') + QString::fromLatin1(hashed.saltHex) +
         QLatin1Char('$') + QString::fromLatin1(hashed.hashHex);
}

bool isSealed(const QString &stored) {
  return stored.startsWith(kPrefix) && stored.split(QLatin1Char('$')).size() == 4;
}

bool matches(const QString &stored, const QString &typed) {
  const QString given = typed.trimmed();
  if (given.isEmpty()) return false;
  if (!isSealed(stored)) return stored.trimmed() == given;
  const QStringList parts = stored.split(QLatin1Char('$'));
  password_hash::Hashed hashed;
  hashed.iterations = parts[1].toInt();
  hashed.saltHex = parts[2].toLatin1();
  hashed.hashHex = parts[3].toLatin1();
  return password_hash::verify(given, hashed);
}

}  // namespace online_exam_passcode
