#include "teacher_groups/attendance_texts.h"

#include <QHash>
#include <QMutex>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>
#include <memory>

namespace attendance_texts {
namespace {

constexpr quint32 kChunk = 1024;
constexpr quint32 kChunks = 1u << 22;  // every number a quint32 can hold
// The chunks' pointers live in zeroed memory: a zero pointer must be a plain null atomic.
static_assert(std::atomic<QString *>::is_always_lock_free);

// Texts in chunks that never move, so a reader needs no lock: a number is only handed out once
// its text is in place.
struct Table {
  QMutex mutex;
  QHash<QString, quint32> ids;
  // Zeroed pages the system gives only once touched: a run of a few hundred texts uses one.
  std::atomic<QString *> *chunks =
      static_cast<std::atomic<QString *> *>(std::calloc(kChunks, sizeof(std::atomic<QString *>)));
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
  if (!t.chunks || id == std::numeric_limits<quint32>::max()) throw std::bad_alloc();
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
