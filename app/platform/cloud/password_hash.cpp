#include "platform/cloud/password_hash.h"

#include <gcrypt.h>

#include <atomic>

#include "platform/core/random.h"

namespace password_hash {

namespace {
constexpr int kKeyBytes = 32;

std::atomic<int> testIterations{0};

// libgcrypt keeps the HMAC's padded key states between rounds, so a derivation costs a fraction
// of Qt's digestor (which hashes the key again every round); the bytes are the same. It is
// libgcrypt rather than OpenSSL because the process loads it anyway (the session bus's library
// needs it), while OpenSSL's crypto library was the largest the start-up loaded for this alone.
bool gcryptReady() {
  static const bool ready = [] {
    if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
      if (!gcry_check_version(GCRYPT_VERSION)) return false;
      // No locked memory: nothing here needs it, and where it cannot be locked the library warns.
      gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
      gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    }
    return true;
  }();
  return ready;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations) {
  if (!gcryptReady()) return {};
  const QByteArray secret = password.toUtf8();
  QByteArray key(kKeyBytes, Qt::Uninitialized);
  const gcry_error_t failed = gcry_kdf_derive(secret.constData(), static_cast<size_t>(secret.size()), GCRY_KDF_PBKDF2,
                                              GCRY_MD_SHA256, salt.constData(), static_cast<size_t>(salt.size()),
                                              static_cast<unsigned long>(iterations), kKeyBytes, key.data());
  return failed ? QByteArray() : key;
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
