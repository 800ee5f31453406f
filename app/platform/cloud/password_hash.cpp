#include "platform/cloud/password_hash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>

#include "platform/core/random.h"

namespace password_hash {

namespace {
constexpr int kIterations = 100000;
constexpr int kKeyBytes = 32;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, kKeyBytes);
}
}  // namespace

Hashed hash(const QString &password) {
  const QByteArray salt = secure_random::bytes(16);
  return {derive(password, salt, kIterations).toHex(), salt.toHex(), kIterations};
}

bool verify(const QString &password, const Hashed &stored) {
  if (stored.iterations <= 0) return false;
  const QByteArray actual = derive(password, QByteArray::fromHex(stored.saltHex), stored.iterations).toHex();
  if (actual.size() != stored.hashHex.size()) return false;
  unsigned char difference = 0;
  for (qsizetype i = 0; i < actual.size(); ++i) difference |= static_cast<unsigned char>(actual[i] ^ stored.hashHex[i]);
  return difference == 0;
}

}  // namespace password_hash
