#include "platform/cloud/damaged_store_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <atomic>

#include "platform/cloud/store_page_scan.h"

namespace {
QString nextReaderConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("tarnavelo-damaged-store-%1").arg(++counter);
}

bool hasJournalContent(const QString &filePath) {
  const QFileInfo wal(filePath + QStringLiteral("-wal"));
  return wal.exists() && wal.size() > 0;
}

QString inDescendingOrder(const QString &columns) {
  QStringList each = columns.split(QLatin1Char(','));
  for (QString &column : each) column = column.trimmed() + QStringLiteral(" DESC");
  return each.join(QStringLiteral(", "));
}
}  // namespace

DamagedStoreReader::DamagedStoreReader(const QString &filePath, QDeadlineTimer deadline)
    : filePath_(filePath), connection_(nextReaderConnectionName()), deadline_(deadline) {
  // Without a journal the file alone is the store: read as it stands, with no lock and no
  // shared-memory file made beside it. With one, SQLite needs that file to read the journal.
  const bool journal = hasJournalContent(filePath);
  const QString sharedMemory = filePath + QStringLiteral("-shm");
  madeSharedMemory_ = journal && !QFileInfo::exists(sharedMemory);
  pagesAreWhole_ = !journal;
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  if (journal) {
    db.setDatabaseName(filePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
  } else {
    db.setDatabaseName(QUrl::fromLocalFile(filePath).toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
  }
  if (!db.open()) {
    problem_ = db.lastError().text();
    return;
  }
  // A file cut short still claims its old length in its header, which SQLite refuses unless the
  // schema is writable; the connection is read-only, so nothing is written either way. Cells are
  // checked as their pages load, so a damaged page fails instead of giving garbage.
  for (const char *pragma : {"PRAGMA query_only = ON", "PRAGMA writable_schema = ON", "PRAGMA cell_size_check = ON"}) {
    QSqlQuery query(db);
    if (!query.exec(QString::fromLatin1(pragma))) {
      problem_ = query.lastError().text();
      return;
    }
  }
  open_ = true;
}

DamagedStoreReader::~DamagedStoreReader() {
  {
    QSqlDatabase db = database();
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(connection_);
  // Only the index SQLite made for this read goes; what was kept aside stays as it was found.
  if (madeSharedMemory_) QFile::remove(filePath_ + QStringLiteral("-shm"));
}

QSqlDatabase DamagedStoreReader::database() const { return QSqlDatabase::database(connection_, false); }

QVariantList DamagedStoreReader::walk(const QString &sql) {
  QVariantList values;
  QSqlQuery query(database());
  query.setForwardOnly(true);
  if (!query.exec(sql)) {
    readFailed_ = true;
    if (problem_.isEmpty()) problem_ = query.lastError().text();
    return values;
  }
  while (!deadline_.hasExpired() && query.next()) values << query.value(0);
  if (query.lastError().isValid()) {
    readFailed_ = true;
    if (problem_.isEmpty()) problem_ = query.lastError().text();
  }
  return values;
}

QVariantList DamagedStoreReader::keysOf(const Table &table) {
  QVariantList keys;
  if (!open_) return keys;
  // Every way to the table's keys: its own tree from both ends, then each index from both.
  QStringList walks;
  for (const QString &order : {table.key, inDescendingOrder(table.key)})
    walks << QStringLiteral("SELECT %1 FROM %2 NOT INDEXED ORDER BY %3").arg(table.key, table.name, order);
  for (const Index &index : table.indexes) {
    for (const QString &order : {index.columns, inDescendingOrder(index.columns)}) {
      walks << QStringLiteral("SELECT %1 FROM %2 INDEXED BY %3 ORDER BY %4")
                   .arg(table.key, table.name, index.name, order);
    }
  }
  QSet<QString> seen;
  for (const QString &sql : walks) {
    for (const QVariant &key : walk(sql)) {
      if (seen.contains(key.toString())) continue;
      seen.insert(key.toString());
      keys << key;
    }
  }
  return keys;
}

QList<QPair<QString, QVariantList>> DamagedStoreReader::rowsOf(const Table &table, const QVariantList &keys) {
  QList<QPair<QString, QVariantList>> rows;
  QSqlQuery lookup(database());
  if (!open_ || !lookup.prepare(QStringLiteral("SELECT %1 FROM %2 NOT INDEXED WHERE %3 = ?")
                                    .arg(table.columns.join(QStringLiteral(", ")), table.name, table.key)))
    return rows;
  for (const QVariant &key : keys) {
    if (deadline_.hasExpired()) break;
    lookup.bindValue(0, key);
    if (lookup.exec() && lookup.next()) {
      QVariantList row;
      for (qsizetype column = 0; column < table.columns.size(); ++column) row << lookup.value(int(column));
      rows.append({key.toString(), row});
    } else {
      readFailed_ = true;
      if (problem_.isEmpty()) problem_ = lookup.lastError().text();
    }
    lookup.finish();
  }
  return rows;
}

DamagedStoreReader::Rows DamagedStoreReader::read(const Table &table) {
  readFailed_ = !open_;
  const QVariantList keys = keysOf(table);
  Rows result;
  QSet<QString> read;
  for (auto &[key, row] : rowsOf(table, keys) + rowsOnPages(table)) {
    if (read.contains(key)) continue;
    read.insert(key);
    result.rows << std::move(row);
  }
  for (const QVariant &key : keys)
    if (!read.contains(key.toString())) ++result.unreadable;
  result.whole = !readFailed_ && !deadline_.hasExpired() && result.unreadable == 0;
  return result;
}

QList<QPair<QString, QVariantList>> DamagedStoreReader::rowsOnPages(const Table &table) {
  QList<QPair<QString, QVariantList>> rows;
  if (!pagesAreWhole_ || deadline_.hasExpired()) return rows;
  if (pages_.isEmpty()) {
    QFile file(filePath_);
    if (!file.open(QIODevice::ReadOnly)) return rows;
    pages_ = file.readAll();
  }
  const bool byRowid = table.key == QLatin1String("rowid");
  const auto tree = byRowid ? store_page_scan::Tree::table : store_page_scan::Tree::index;
  for (store_page_scan::Record &record : store_page_scan::records(pages_, tree)) {
    if (record.values.size() != table.columns.size()) continue;
    const QString key = byRowid ? QString::number(record.rowid) : record.values.first().toString();
    rows.append({key, std::move(record.values)});
  }
  return rows;
}
