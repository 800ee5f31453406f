#include "teacher_groups/attendance_texts.h"

#include <QHash>
#include <QMutex>
#include <array>
#include <atomic>
#include <memory>

namespace attendance_texts {
namespace {

constexpr quint32 kChunk = 1024;
constexpr quint32 kChunks = 16384;  // room for 16 M texts

// Texts in chunks that never move, so a reader needs no lock: a number is only handed out once
// its text is in place.
struct Table {
  QMutex mutex;
  QHash<QString, quint32> ids;
  std::array<std::atomic<QString *>, kChunks> chunks{};
  quint32 count = 0;
};

Table &table() {
  static Table t;
  return t;
}

quint32 add(const QString &text) {
  Table &t = table();
  const QMutexLocker lock(&t.mutex);
  if (const auto found = t.ids.constFind(text); found != t.ids.constEnd()) return *found;
  const quint32 id = t.count;
  Q_ASSERT(id / kChunk < kChunks);
  QString *chunk = t.chunks[id / kChunk].load(std::memory_order_relaxed);
  if (!chunk) {
    chunk = new QString[kChunk];  // held for the whole run, as every text in it
    t.chunks[id / kChunk].store(chunk, std::memory_order_release);
  }
  chunk[id % kChunk] = text;
  ++t.count;
  t.ids.insert(text, id);
  return id;
}

}  // namespace

quint32 idOf(const QString &text) {
  // Each thread remembers the numbers it has seen: reading a ledger asks for the same few texts
  // again and again, and the shared table is then not locked for them.
  thread_local QHash<QString, quint32> seen;
  if (const auto found = seen.constFind(text); found != seen.constEnd()) return *found;
  const quint32 id = add(text);
  seen.insert(text, id);
  return id;
}

const QString &text(quint32 id) { return table().chunks[id / kChunk].load(std::memory_order_acquire)[id % kChunk]; }

}  // namespace attendance_texts
