#include "platform/cloud/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <atomic>

#include "platform/core/random.h"

namespace password_hash {

namespace {
constexpr int kKeyBytes = 32;

std::atomic<int> testIterations{0};

// OpenSSL keeps the HMAC's padded key states between rounds, so a derivation costs a fraction
// of Qt's digestor (which hashes the key again every round); the bytes are the same.
QByteArray derive(const QString &password, const QByteArray &salt, int iterations) {
  // Derivations run on pool threads, where OpenSSL keeps a state of its own (an error queue) that
  // it frees when the thread ends. A pool thread still parked when the process exits ends after
  // OpenSSL's exit cleanup, which no longer frees it, so each derivation gives it back at once.
  struct ThreadStateRelease {
    ~ThreadStateRelease() { OPENSSL_thread_stop(); }
  } release;
  const QByteArray secret = password.toUtf8();
  QByteArray key(kKeyBytes, Qt::Uninitialized);
  const int done =
      PKCS5_PBKDF2_HMAC(secret.constData(), static_cast<int>(secret.size()),
                        reinterpret_cast<const unsigned char *>(salt.constData()), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), kKeyBytes, reinterpret_cast<unsigned char *>(key.data()));
  return done == 1 ? key : QByteArray();
}
}  // namespace

Hashed hash(const QString &password) {
  const QByteArray salt = secure_random::bytes(16);
  const int forTesting = testIterations.load();
  const int iterations = forTesting > 0 ? forTesting : kIterations;
  return {derive(password, salt, iterations).toHex(), salt.toHex(), iterations};
}

bool verify(const QString &password, const Hashed &stored) {
  if (stored.iterations <= 0) return false;
  const QByteArray actual = derive(password, QByteArray::fromHex(stored.saltHex), stored.iterations).toHex();
  if (actual.isEmpty() || actual.size() != stored.hashHex.size()) return false;
  unsigned char difference = 0;
  for (qsizetype i = 0; i < actual.size(); ++i) difference |= static_cast<unsigned char>(actual[i] ^ stored.hashHex[i]);
  return difference == 0;
}

void setIterationsForTesting(int iterations) { testIterations.store(iterations > 0 ? iterations : 0); }

}  // namespace password_hash
