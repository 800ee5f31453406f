#include "platform/core/random.h"

#include <QRandomGenerator>

// SplitMix64 seeding feeding xoshiro-like output would be overkill; SplitMix64 alone is a
// well-studied, tiny generator with good statistical quality for shuffles.
SeededRandom::SeededRandom(std::uint64_t seed) : state_(seed) {}

std::uint32_t SeededRandom::nextUint32() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return static_cast<std::uint32_t>(z >> 32);
}

int SeededRandom::nextInt(int bound) {
  if (bound <= 0) return 0;
  // Rejection sampling keeps the draw unbiased.
  const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % static_cast<std::uint32_t>(bound));
  std::uint32_t r;
  do {
    r = nextUint32();
  } while (r >= limit);
  return static_cast<int>(r % static_cast<std::uint32_t>(bound));
}

double SeededRandom::nextDouble() { return nextUint32() / 4294967296.0; }

bool SeededRandom::nextBool() { return (nextUint32() & 1U) != 0; }

std::uint64_t SeededRandom::seedFromText(const QString &text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  const QByteArray utf8 = text.toUtf8();
  for (char c : utf8) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

namespace secure_random {

QByteArray bytes(int count) {
  QByteArray out(count, Qt::Uninitialized);
  auto *gen = QRandomGenerator::system();
  for (int i = 0; i < count; ++i) out[i] = static_cast<char>(gen->bounded(256));
  return out;
}

int nextInt(int bound) {
  if (bound <= 0) return 0;
  return static_cast<int>(QRandomGenerator::system()->bounded(static_cast<quint32>(bound)));
}

QString code(int length, const QString &alphabet) {
  QString out;
  out.reserve(length);
  for (int i = 0; i < length; ++i) out.append(alphabet.at(nextInt(static_cast<int>(alphabet.size()))));
  return out;
}

}  // namespace secure_random
