// The embedded backend's one SQLite file ("cloud.sqlite" in the app data folder): documents,
// accounts and file metadata. WAL journal, full sync (the store is the user's data), one
// SQLite transaction per commit, and bound parameters for every value that reaches SQL.
//
// Opening checks the file before anything uses it: its pages (a damaged file is reported and
// left untouched, for the caller to keep aside), its schema version (a newer one is left
// alone), and whether it can be written (a read-only file or folder is opened for reading
// when it can be). A store another program holds locked is waited for only a moment, so the
// window is never held back by it: it is opened as it can be read meanwhile, and writes go
// through again once that program lets go. Every statement runs on the thread that opened the
// store.
#pragma once
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>

class EmbeddedDatabase {
 public:
  // What opening found.
  enum class State {
    ready,
    readOnly,     // the file or its folder cannot be written; open for reading when isOpen()
    damaged,      // pages or header unreadable; not open
    newerSchema,  // made by a later version of the app; not open, not touched
    full,         // no room on the disk to open it; not open
    locked,       // another program holds its lock: open for reading when isOpen(), its writes refused until it lets go
    failed,       // any other reason; not open
  };

  // The layout of the tables this build reads and writes, kept in SQLite's user_version.
  static constexpr int kSchemaVersion = 1;

  explicit EmbeddedDatabase(const QString &filePath);
  // Stands for a store file that must not be opened (a damaged one that could not be moved
  // aside): never open, damaged, and the file is not touched.
  static std::shared_ptr<EmbeddedDatabase> standingFor(const QString &filePath);
  ~EmbeddedDatabase();
  EmbeddedDatabase(const EmbeddedDatabase &) = delete;
  EmbeddedDatabase &operator=(const EmbeddedDatabase &) = delete;

  State state() const { return state_; }
  bool isOpen() const { return open_; }
  // Why it is not ready (the driver's text), for the log.
  const QString &openError() const { return error_; }
  const QString &filePath() const { return filePath_; }

  // Runs one statement with its values bound in order. Throws CloudError(service, code) when
  // the store cannot run it: "resource-exhausted" for a full disk, "data-loss" for a damaged
  // file, "unavailable" otherwise.
  QSqlQuery run(const QString &service, const QString &sql, const QVariantList &values = {});
  // The same for a statement run once per document (its text fixed, its values changing):
  // prepared once and kept, as preparing it took about as long as running it. The caller reads
  // its rows before the same statement runs again.
  QSqlQuery &runKept(const QString &service, const QString &sql, const QVariantList &values);
  // After reading rows with next(): throws as run() does when the reading stopped on an error
  // rather than at the end.
  static void checkRead(const QSqlQuery &query, const QString &service);

  void begin(const QString &service);
  void commit(const QString &service);
  void rollback();

  // Closes the file now, at the end of a run, while Qt's SQL drivers are still there; a
  // statement after it fails as "unavailable".
  void close();

  // For an open store found locked: whether the other program still holds the lock, tried
  // without waiting. Once it let go the store is ready again (a write that goes through says so
  // too). False for a store in any other state.
  bool stillLocked();

  // The signed-in account, which the access rules see; kept by the embedded auth.
  QString signedInUid;
  bool signedInAnonymously = false;
  // Its address verified, as of its sign-in or its last reload (as an id token carries it).
  bool signedInVerified = false;

 private:
  EmbeddedDatabase() = default;
  void openWritable();
  void openForReading();
  void openWhileLocked();
  void lockReleased();
  bool openConnection(const QString &name, const QString &options);
  void checkPages();
  int storedSchemaVersion();
  void createSchema();
  void probeWrite();
  void fail(const QSqlError &error);
  QSqlQuery prepared(const QString &service, const QString &sql);
  void execute(const QString &service, QSqlQuery &query, const QVariantList &values);

  QString filePath_;
  QString connection_;
  State state_ = State::failed;
  bool open_ = false;
  QString error_;
  QSqlError lastError_;             // of the last statement that failed
  QHash<QString, QSqlQuery> kept_;  // by their text, for runKept
};
