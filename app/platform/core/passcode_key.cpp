#include "platform/core/passcode_key.h"

#include <QCryptographicHash>

namespace passcode_key {

QString of(const QString &scopeId, const QString &normalisedCode) {
  const QByteArray material = (scopeId + QLatin1Char('\n') + normalisedCode).toUtf8();
  return QStringLiteral("pc_") +
         QString::fromLatin1(QCryptographicHash::hash(material, QCryptographicHash::Sha256).toHex());
}

QString pattern() { return QStringLiteral("pc_[0-9a-f]{64}"); }

}  // namespace passcode_key
