#include "platform/cloud/embedded_database.h"

#include <QSqlError>
#include <QUrl>
#include <QVariant>
#include <atomic>
#include <optional>

#include "platform/cloud/cloud_error.h"

namespace {
const QString kStoreService = QStringLiteral("store");

const char *const kSchema[] = {
    ("CREATE TABLE IF NOT EXISTS documents ("
     " path TEXT PRIMARY KEY, collection_path TEXT NOT NULL, collection_id TEXT NOT NULL,"
     " doc_id TEXT NOT NULL, data TEXT NOT NULL, create_time INTEGER NOT NULL, update_time INTEGER NOT NULL"
     ") WITHOUT ROWID"),
    "CREATE INDEX IF NOT EXISTS documents_by_collection ON documents (collection_path, doc_id)",
    "CREATE INDEX IF NOT EXISTS documents_by_group ON documents (collection_id)",
    ("CREATE TABLE IF NOT EXISTS accounts ("
     " uid TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL, salt TEXT NOT NULL,"
     " iterations INTEGER NOT NULL, display_name TEXT NOT NULL DEFAULT '', photo_url TEXT NOT NULL DEFAULT '',"
     " phone TEXT NOT NULL DEFAULT '', email_verified INTEGER NOT NULL DEFAULT 0, providers TEXT NOT NULL,"
     " verify_code TEXT, created INTEGER NOT NULL, last_sign_in INTEGER NOT NULL)"),
    ("CREATE TABLE IF NOT EXISTS files ("
     " path TEXT PRIMARY KEY, content_type TEXT NOT NULL, size INTEGER NOT NULL, update_time INTEGER NOT NULL)"),
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
};

// Room for the pages a batch of the online service's most writes (500 documents) reads.
constexpr int kPageCacheKiB = 8 * 1024;

// How long a statement waits for a lock another program holds on the store: at the opening, a
// moment (the first window waits on it); afterwards a second, so that no write holds the window
// long; and not at all while the store is known to be locked.
constexpr int kOpeningBusyMs = 200;
constexpr int kBusyMs = 1000;
constexpr int kLockedBusyMs = 0;

// SQLite's primary result codes that decide what opening found.
enum SqliteCode {
  kPerm = 3,
  kBusy = 5,
  kLocked = 6,
  kReadOnly = 8,
  kCorrupt = 11,
  kFull = 13,
  kCantOpen = 14,
  kNotADatabase = 26
};
// The extended code of a journal index (the "-shm" file) that could not grow: on a full disk
// the first reader of a store that was closed cleanly cannot make it.
constexpr int kSharedMemorySize = 10 | (19 << 8);

int primaryCode(const QSqlError &error) {
  const int code = error.nativeErrorCode().toInt();
  return code == kSharedMemorySize ? kFull : code & 0xff;
}

QString cloudCodeFor(const QSqlError &error) {
  switch (primaryCode(error)) {
    case kFull:
      return QStringLiteral("resource-exhausted");
    case kCorrupt:
    case kNotADatabase:
      return QStringLiteral("data-loss");
    default:
      return QStringLiteral("unavailable");
  }
}

EmbeddedDatabase::State stateFor(const QSqlError &error) {
  switch (primaryCode(error)) {
    case kCorrupt:
    case kNotADatabase:
      return EmbeddedDatabase::State::damaged;
    case kReadOnly:
    case kCantOpen:
    case kPerm:
      return EmbeddedDatabase::State::readOnly;
    case kFull:
      return EmbeddedDatabase::State::full;
    case kBusy:
    case kLocked:
      return EmbeddedDatabase::State::locked;
    default:
      return EmbeddedDatabase::State::failed;
  }
}

[[noreturn]] void throwStoreError(const QString &service, const QSqlError &error) {
  throw CloudError(service, cloudCodeFor(error), QStringLiteral("The local store failed: ") + error.text());
}

// Opening stops here with the state it found.
struct OpenStopped {};

QString nextConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("tarnavelo-cloud-%1").arg(++counter);
}

QString busyTimeout(int ms) { return QStringLiteral("PRAGMA busy_timeout=%1").arg(ms); }
}  // namespace

EmbeddedDatabase::EmbeddedDatabase(const QString &filePath) : filePath_(filePath) {
  openWritable();
  if (state_ == State::readOnly) openForReading();
  if (state_ == State::locked) openWhileLocked();
}

std::shared_ptr<EmbeddedDatabase> EmbeddedDatabase::standingFor(const QString &filePath) {
  std::shared_ptr<EmbeddedDatabase> database(new EmbeddedDatabase);
  database->filePath_ = filePath;
  database->state_ = State::damaged;
  database->error_ = QStringLiteral("left closed: it could not be moved aside");
  return database;
}

EmbeddedDatabase::~EmbeddedDatabase() { close(); }

void EmbeddedDatabase::close() {
  kept_.clear();  // before the connection goes, which they use
  if (connection_.isEmpty()) return;
  {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(connection_);
  connection_.clear();
  open_ = false;
}

bool EmbeddedDatabase::openConnection(const QString &name, const QString &options) {
  close();
  connection_ = nextConnectionName();
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  db.setDatabaseName(name);
  db.setConnectOptions(options);
  if (db.open()) return true;
  fail(db.lastError());
  return false;
}

void EmbeddedDatabase::fail(const QSqlError &error) {
  state_ = stateFor(error);
  error_ = error.text();
}

void EmbeddedDatabase::openWritable() {
  if (!openConnection(filePath_, {})) return;
  try {
    run(kStoreService, busyTimeout(kOpeningBusyMs));
    // Before anything writes: a damaged file is kept aside, and a newer one left, exactly as
    // they were found.
    checkPages();
    const int version = storedSchemaVersion();
    if (version > kSchemaVersion) {
      state_ = State::newerSchema;
      error_ = QStringLiteral("schema version %1 is newer than %2").arg(version).arg(kSchemaVersion);
      throw OpenStopped{};
    }
    run(kStoreService, QStringLiteral("PRAGMA journal_mode=WAL"));
    run(kStoreService, QStringLiteral("PRAGMA synchronous=FULL"));
    // A commit reads every document it writes before it writes any (the rules judge each from
    // its stored state), and a stored document is a page of the table and one of overflow or
    // more. SQLite's own 2 MB held fewer pages than a batch of a few hundred documents reads,
    // so in a large collection each write read its pages from the file again.
    run(kStoreService, QStringLiteral("PRAGMA cache_size = -%1").arg(kPageCacheKiB));
    if (version < kSchemaVersion) createSchema();
    probeWrite();
    run(kStoreService, busyTimeout(kBusyMs));
    state_ = State::ready;
    open_ = true;
  } catch (const CloudError &) {
    fail(lastError_);
    close();
  } catch (const OpenStopped &) {
    close();
  }
}

void EmbeddedDatabase::openForReading() {
  // A folder that cannot be written cannot hold the WAL index either; an immutable open reads
  // the file as it stands.
  const QString immutable =
      QUrl::fromLocalFile(filePath_).toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1");
  const QList<QPair<QString, QString>> attempts = {
      {filePath_, QStringLiteral("QSQLITE_OPEN_READONLY")},
      {immutable, QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI")},
  };
  const QString writeError = error_;
  // A file that cannot be written may be damaged as well: that is the cause to name, since
  // write permission would not make it readable.
  std::optional<QString> damage;
  for (const auto &[name, options] : attempts) {
    if (!openConnection(name, options)) continue;
    try {
      run(kStoreService, busyTimeout(kBusyMs));
      checkPages();
      if (storedSchemaVersion() > kSchemaVersion) throw OpenStopped{};
      state_ = State::readOnly;
      error_ = writeError;
      open_ = true;
      return;
    } catch (const CloudError &) {
      // This way of reading failed too; the next one is tried, and after the last the store is closed.
      if (stateFor(lastError_) == State::damaged) damage = lastError_.text();
    } catch (const OpenStopped &) {
      if (state_ == State::damaged) damage = error_;
    }
    close();
  }
  if (damage) {
    state_ = State::damaged;
    error_ = *damage + QStringLiteral("; and not writable: ") + writeError;
    return;
  }
  // Nothing to read (no file yet, or one this build cannot use): still a store that cannot
  // be written, as far as the user can act on it.
  state_ = State::readOnly;
  error_ = writeError;
}

void EmbeddedDatabase::openWhileLocked() {
  // The other program may only be writing (its lock lets others read): what the store holds is
  // read as it stands, and nothing waits on that lock while it is held.
  const QString lockError = error_;
  if (!openConnection(filePath_, {})) return;
  try {
    run(kStoreService, busyTimeout(kLockedBusyMs));
    checkPages();
    const int version = storedSchemaVersion();
    if (version > kSchemaVersion) {
      state_ = State::newerSchema;
      error_ = QStringLiteral("schema version %1 is newer than %2").arg(version).arg(kSchemaVersion);
      throw OpenStopped{};
    }
    // Tables this build has not made yet cannot be made under the lock: nothing to read then.
    if (version < kSchemaVersion) throw OpenStopped{};
    run(kStoreService, QStringLiteral("PRAGMA cache_size = -%1").arg(kPageCacheKiB));
    state_ = State::locked;
    error_ = lockError;
    open_ = true;
  } catch (const CloudError &) {
    // Not even readable under the other program's lock (or damaged, which the caller handles).
    fail(lastError_);
    close();
  } catch (const OpenStopped &) {
    if (state_ == State::locked) error_ = lockError;
    close();
  }
}

bool EmbeddedDatabase::stillLocked() {
  if (state_ != State::locked || !open_) return false;
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return true;
  query.exec(QStringLiteral("ROLLBACK"));
  lockReleased();
  return false;
}

void EmbeddedDatabase::lockReleased() {
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.exec(busyTimeout(kBusyMs));
  state_ = State::ready;
  error_.clear();
}

void EmbeddedDatabase::checkPages() {
  QSqlQuery check = run(kStoreService, QStringLiteral("PRAGMA quick_check"));
  QStringList problems;
  while (check.next()) {
    const QString line = check.value(0).toString();
    if (line != QLatin1String("ok")) problems << line;
  }
  if (check.lastError().isValid()) {
    fail(check.lastError());
    throw OpenStopped{};
  }
  if (!problems.isEmpty()) {
    state_ = State::damaged;
    error_ = problems.mid(0, 5).join(QLatin1Char('\n'));
    throw OpenStopped{};
  }
}

int EmbeddedDatabase::storedSchemaVersion() {
  QSqlQuery version = run(kStoreService, QStringLiteral("PRAGMA user_version"));
  return version.next() ? version.value(0).toInt() : 0;
}

void EmbeddedDatabase::createSchema() {
  // A file from before the schema carried a version holds the same tables: the statements
  // keep them and stamp the version.
  begin(kStoreService);
  try {
    for (const char *statement : kSchema) run(kStoreService, QString::fromLatin1(statement));
    run(kStoreService, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
    commit(kStoreService);
  } catch (...) {
    rollback();
    throw;
  }
}

void EmbeddedDatabase::probeWrite() {
  // A read-only file opens and reads; only a write shows it. Rolled back, so nothing is kept.
  begin(kStoreService);
  try {
    run(kStoreService, QStringLiteral("INSERT OR REPLACE INTO settings (key, value) VALUES ('store.writable', '1')"));
  } catch (...) {
    rollback();
    throw;
  }
  rollback();
}

QSqlQuery EmbeddedDatabase::prepared(const QString &service, const QString &sql) {
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  if (!query.prepare(sql)) {
    lastError_ = query.lastError();
    throwStoreError(service, query.lastError());
  }
  return query;
}

void EmbeddedDatabase::execute(const QString &service, QSqlQuery &query, const QVariantList &values) {
  for (qsizetype i = 0; i < values.size(); ++i) query.bindValue(static_cast<int>(i), values.at(i));
  if (!query.exec()) {
    lastError_ = query.lastError();
    throwStoreError(service, query.lastError());
  }
}

QSqlQuery EmbeddedDatabase::run(const QString &service, const QString &sql, const QVariantList &values) {
  QSqlQuery query = prepared(service, sql);
  execute(service, query, values);
  return query;
}

QSqlQuery &EmbeddedDatabase::runKept(const QString &service, const QString &sql, const QVariantList &values) {
  auto kept = kept_.find(sql);
  if (kept == kept_.end()) kept = kept_.insert(sql, prepared(service, sql));
  execute(service, *kept, values);
  return *kept;
}

void EmbeddedDatabase::checkRead(const QSqlQuery &query, const QString &service) {
  if (query.lastError().isValid()) throwStoreError(service, query.lastError());
}

void EmbeddedDatabase::begin(const QString &service) { run(service, QStringLiteral("BEGIN IMMEDIATE")); }

void EmbeddedDatabase::commit(const QString &service) {
  run(service, QStringLiteral("COMMIT"));
  if (state_ == State::locked) lockReleased();  // the other program let go: writes go through again
}

void EmbeddedDatabase::rollback() {
  // SQLite may have rolled back already (a full disk does): then there is nothing to undo.
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.exec(QStringLiteral("ROLLBACK"));
}
