#include "platform/cloud/embedded_database.h"

#include <QSqlError>
#include <QVariant>
#include <atomic>

#include "platform/cloud/cloud_error.h"

namespace {
const char *const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS documents ("
    " path TEXT PRIMARY KEY, collection_path TEXT NOT NULL, collection_id TEXT NOT NULL,"
    " doc_id TEXT NOT NULL, data TEXT NOT NULL, create_time INTEGER NOT NULL, update_time INTEGER NOT NULL"
    ") WITHOUT ROWID",
    "CREATE INDEX IF NOT EXISTS documents_by_collection ON documents (collection_path, doc_id)",
    "CREATE INDEX IF NOT EXISTS documents_by_group ON documents (collection_id)",
    "CREATE TABLE IF NOT EXISTS accounts ("
    " uid TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL, salt TEXT NOT NULL,"
    " iterations INTEGER NOT NULL, display_name TEXT NOT NULL DEFAULT '', photo_url TEXT NOT NULL DEFAULT '',"
    " phone TEXT NOT NULL DEFAULT '', email_verified INTEGER NOT NULL DEFAULT 0, providers TEXT NOT NULL,"
    " verify_code TEXT, created INTEGER NOT NULL, last_sign_in INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS files ("
    " path TEXT PRIMARY KEY, content_type TEXT NOT NULL, size INTEGER NOT NULL, update_time INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
};

QString nextConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("tarnavelo-cloud-%1").arg(++counter);
}
}  // namespace

EmbeddedDatabase::EmbeddedDatabase(const QString &filePath) : filePath_(filePath), connection_(nextConnectionName()) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  db.setDatabaseName(filePath);
  if (!db.open()) {
    error_ = db.lastError().text();
    return;
  }
  try {
    run(QStringLiteral("store"), QStringLiteral("PRAGMA journal_mode=WAL"));
    run(QStringLiteral("store"), QStringLiteral("PRAGMA synchronous=FULL"));
    run(QStringLiteral("store"), QStringLiteral("PRAGMA busy_timeout=5000"));
    createSchema();
  } catch (const CloudError &e) {
    error_ = e.message();
  }
}

EmbeddedDatabase::~EmbeddedDatabase() {
  {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(connection_);
}

void EmbeddedDatabase::createSchema() {
  for (const char *statement : kSchema) run(QStringLiteral("store"), QString::fromLatin1(statement));
}

QSqlQuery EmbeddedDatabase::run(const QString &service, const QString &sql, const QVariantList &values) {
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  if (!query.prepare(sql)) {
    throw CloudError(service, QStringLiteral("unavailable"), QStringLiteral("The local store failed: ") + query.lastError().text());
  }
  for (const QVariant &value : values) query.addBindValue(value);
  if (!query.exec()) {
    throw CloudError(service, QStringLiteral("unavailable"), QStringLiteral("The local store failed: ") + query.lastError().text());
  }
  return query;
}

void EmbeddedDatabase::begin(const QString &service) { run(service, QStringLiteral("BEGIN IMMEDIATE")); }

void EmbeddedDatabase::commit(const QString &service) { run(service, QStringLiteral("COMMIT")); }

void EmbeddedDatabase::rollback() {
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.exec(QStringLiteral("ROLLBACK"));
}
