// Repeatable draws (model variants, shuffled drills) from our own generator, so that a seed
// gives the same sequence with every standard library; and a secure source for codes and states.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <utility>

class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed);

  std::uint32_t nextUint32();
  // Uniform in [0, bound); bound <= 0 gives 0.
  int nextInt(int bound);
  double nextDouble();  // [0, 1)
  bool nextBool();

  // Fisher-Yates, from the last element down.
  template <typename T>
  void shuffle(QList<T> &items) {
    for (qsizetype i = items.size() - 1; i > 0; --i) {
      const qsizetype j = nextInt(static_cast<int>(i + 1));
      if (j != i) items.swapItemsAt(i, j);
    }
  }

  // A stable 64-bit seed from text (FNV-1a), for seeds built from names such as "p4|3|B".
  static std::uint64_t seedFromText(const QString &text);

 private:
  std::uint64_t state_;
};

namespace secure_random {
QByteArray bytes(int count);
// Uniform in [0, bound).
int nextInt(int bound);
// Letters and digits drawn from the given alphabet.
QString code(int length, const QString &alphabet);
}  // namespace secure_random
