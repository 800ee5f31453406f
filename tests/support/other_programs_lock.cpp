#include "support/other_programs_lock.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

OtherProgramsLock::OtherProgramsLock(const QString &storePath, bool exclusive)
    : connection_(QUuid::createUuid().toString()) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  db.setDatabaseName(storePath);
  held_ = db.open();
  QSqlQuery query(db);
  if (exclusive) held_ = held_ && query.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
  held_ = held_ && query.exec(exclusive ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE"));
  held_ = held_ && query.exec(QStringLiteral("INSERT OR REPLACE INTO settings (key, value) VALUES ('other', '1')"));
}

OtherProgramsLock::~OtherProgramsLock() { release(); }

void OtherProgramsLock::release() {
  if (connection_.isEmpty()) return;
  {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    db.close();
  }
  QSqlDatabase::removeDatabase(connection_);
  connection_.clear();
}
