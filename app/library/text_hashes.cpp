/*
 * Names stored data by hashing with wrapping unsigned arithmetic, so a change to any step would
 * lose what is already stored.
 */
#include "library/text_hashes.h"

#include <cstdint>

QString pathHash(const QString &path) {
  std::uint32_t h = 0;
  for (const QChar c : path) {
    h += c.unicode();
    h += h << 10;
    h ^= h >> 6;
  }
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  h &= 0x3FFFFFFFu;
  if (h == 0) h = 1;
  return QString::number(h);
}

QString fnv1aHex(const QByteArray &bytes) {
  std::uint32_t h = 2166136261u;
  for (const char b : bytes) {
    // Without the cast, a byte above 127 could be sign-extended and alter the upper bits.
    h ^= static_cast<unsigned char>(b);
    h *= 16777619u;
  }
  return QString::number(h, 16);
}
