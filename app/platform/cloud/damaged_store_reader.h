// Reads the rows a damaged SQLite file still gives, for recovering the embedded store kept
// aside. SQLite stops a walk of a table at the first page it cannot read, so each table is walked
// from both ends and through each of its indexes, and every key found on the way is then looked
// up on its own. Rows that no walk reaches (a page that leads to theirs is lost) are then read
// from the pages themselves (store_page_scan.h): a row is lost only when its own page cannot be read.
// A file cut short is read as far as it goes. The file is opened read-only and never changed;
// every walk stops at the deadline.
#pragma once
#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

class DamagedStoreReader {
 public:
  // One of the store's own tables, as its schema made it (these names reach SQL as they are).
  struct Index {
    QString name;
    QString columns;  // the index's columns in order, comma-separated
  };
  struct Table {
    QString name;
    QStringList columns;  // every column, in the order the table declares them
    QString key;          // "rowid", or the first column: the primary key of a table without rowid
    QList<Index> indexes;
  };
  struct Rows {
    QList<QVariantList> rows;
    int unreadable = 0;  // keys found in a walk whose row could not be read
    // Every walk of the table ran to its end and every key found was read: a table with no
    // rows held none, rather than lost them with a page.
    bool whole = true;
  };

  DamagedStoreReader(const QString &filePath, QDeadlineTimer deadline);
  ~DamagedStoreReader();
  DamagedStoreReader(const DamagedStoreReader &) = delete;
  DamagedStoreReader &operator=(const DamagedStoreReader &) = delete;

  // Whether SQLite could open it; its pages are read even when it could not.
  bool isOpen() const { return open_; }
  // Why it did not open, or the first failure a walk met (the driver's text), for the log.
  const QString &problem() const { return problem_; }
  bool timedOut() const { return deadline_.hasExpired(); }

  Rows read(const Table &table);

 private:
  // The first column of each row of the statement, until its end or the first failure.
  QVariantList walk(const QString &sql);
  // The keys every walk of the table and its indexes gives, each once.
  QVariantList keysOf(const Table &table);
  // The rows of those keys that can be read, by key.
  QList<QPair<QString, QVariantList>> rowsOf(const Table &table, const QVariantList &keys);
  QSqlDatabase database() const;
  // The rows of the table as its pages hold them, by key; empty when the pages are not the whole
  // store (a journal holds newer ones, which this does not read).
  QList<QPair<QString, QVariantList>> rowsOnPages(const Table &table);

  QString filePath_;
  QString connection_;
  QDeadlineTimer deadline_;
  bool open_ = false;
  bool madeSharedMemory_ = false;
  bool pagesAreWhole_ = false;
  QByteArray pages_;  // the file's bytes, read at the first scan
  QString problem_;
  bool readFailed_ = false;  // a walk or a look-up of the table being read failed
};
