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

Hashed hash(const QString &password);
// Compares in constant time.
bool verify(const QString &password, const Hashed &stored);

}  // namespace password_hash
