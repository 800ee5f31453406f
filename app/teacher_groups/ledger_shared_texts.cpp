#include "teacher_groups/ledger_shared_texts.h"

#include <QByteArray>
#include <QHash>

namespace ledger_shared_texts {
QString shared(const std::string &utf8) {
  thread_local QHash<QByteArray, QString> pool;
  const QByteArray key = QByteArray::fromRawData(utf8.data(), static_cast<qsizetype>(utf8.size()));
  auto it = pool.constFind(key);
  if (it == pool.constEnd()) {
    // Long texts (names, notes) rarely repeat; a pool past its size starts again.
    if (utf8.size() > 64) return QString::fromStdString(utf8);
    if (pool.size() > 4096) pool.clear();
    it = pool.insert(QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size())), QString::fromStdString(utf8));
  }
  return *it;
}
}  // namespace ledger_shared_texts
