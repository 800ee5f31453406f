// The embedded backend's one SQLite file ("cloud.sqlite" in the app data folder): documents,
// accounts and file metadata. WAL journal, full sync (the store is the user's data), one
// SQLite transaction per commit, and bound parameters for every value that reaches SQL.
#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class EmbeddedDatabase {
 public:
  explicit EmbeddedDatabase(const QString &filePath);
  ~EmbeddedDatabase();
  EmbeddedDatabase(const EmbeddedDatabase &) = delete;
  EmbeddedDatabase &operator=(const EmbeddedDatabase &) = delete;

  bool isOpen() const { return error_.isEmpty(); }
  const QString &openError() const { return error_; }
  const QString &filePath() const { return filePath_; }

  // Runs one statement with its values bound in order. Throws CloudError(service,
  // "unavailable") when the store cannot run it.
  QSqlQuery run(const QString &service, const QString &sql, const QVariantList &values = {});

  void begin(const QString &service);
  void commit(const QString &service);
  void rollback();

  // The signed-in account, which the access rules see; kept by the embedded auth.
  QString signedInUid;

 private:
  void createSchema();

  QString filePath_;
  QString connection_;
  QString error_;
};
