// Salted PBKDF2-SHA256 password hashes for the embedded accounts; passwords are never stored.
#pragma once
#include <QByteArray>
#include <QString>

namespace password_hash {

struct Hashed {
  QByteArray hashHex;
  QByteArray saltHex;
  int iterations = 0;
};

// The rounds of a new hash. Every stored hash carries its own count, so a changed count
// never breaks an account made before.
constexpr int kIterations = 100000;

Hashed hash(const QString &password);
// Compares in constant time.
bool verify(const QString &password, const Hashed &stored);

// Test programs make hundreds of accounts; they hash with fewer rounds (0 restores the
// standard count). The derivation is the same, only its count differs.
void setIterationsForTesting(int iterations);

}  // namespace password_hash
