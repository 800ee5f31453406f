#include "platform/cloud/embedded_store_recovery.h"

#include <QMetaType>

#include "platform/cloud/cloud_error.h"
#include "platform/cloud/cloud_ids.h"
#include "platform/cloud/cloud_log.h"
#include "platform/cloud/damaged_store_reader.h"
#include "platform/cloud/embedded_auth.h"
#include "platform/core/json.h"

namespace {
const QString kRecoveryService = QStringLiteral("store");

// Long enough for a store of many thousands of documents; start-up waits for it.
constexpr int kDeadlineMs = 30000;

using Table = DamagedStoreReader::Table;

// The store's tables as its schema made them, with the indexes that hold their keys.
const Table kAccounts{
    QStringLiteral("accounts"),
    {QStringLiteral("uid"), QStringLiteral("email"), QStringLiteral("password_hash"), QStringLiteral("salt"),
     QStringLiteral("iterations"), QStringLiteral("display_name"), QStringLiteral("photo_url"), QStringLiteral("phone"),
     QStringLiteral("email_verified"), QStringLiteral("providers"), QStringLiteral("verify_code"),
     QStringLiteral("created"), QStringLiteral("last_sign_in")},
    QStringLiteral("rowid"),
    {{QStringLiteral("sqlite_autoindex_accounts_1"), QStringLiteral("uid")},
     {QStringLiteral("sqlite_autoindex_accounts_2"), QStringLiteral("email")}}};
const Table kDocuments{
    QStringLiteral("documents"),
    {QStringLiteral("path"), QStringLiteral("collection_path"), QStringLiteral("collection_id"),
     QStringLiteral("doc_id"), QStringLiteral("data"), QStringLiteral("create_time"), QStringLiteral("update_time")},
    QStringLiteral("path"),
    {{QStringLiteral("documents_by_collection"), QStringLiteral("collection_path, doc_id")},
     {QStringLiteral("documents_by_group"), QStringLiteral("collection_id")}}};
const Table kFiles{
    QStringLiteral("files"),
    {QStringLiteral("path"), QStringLiteral("content_type"), QStringLiteral("size"), QStringLiteral("update_time")},
    QStringLiteral("rowid"),
    {{QStringLiteral("sqlite_autoindex_files_1"), QStringLiteral("path")}}};
const Table kSettings{QStringLiteral("settings"),
                      {QStringLiteral("key"), QStringLiteral("value")},
                      QStringLiteral("rowid"),
                      {{QStringLiteral("sqlite_autoindex_settings_1"), QStringLiteral("key")}}};

bool isText(const QVariant &value) { return value.typeId() == QMetaType::QString; }
bool isNonEmptyText(const QVariant &value) { return isText(value) && !value.toString().isEmpty(); }
bool isInteger(const QVariant &value) {
  return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
}

bool isWholeAccount(const QVariantList &row) {
  if (!isNonEmptyText(row[0]) || !cloud_ids::idProblem(row[0].toString()).isEmpty()) return false;
  if (!isNonEmptyText(row[1]) || !isText(row[2]) || !isText(row[3]) || !isInteger(row[4])) return false;
  for (int text : {5, 6, 7})
    if (!isText(row[text])) return false;
  if (!isInteger(row[8]) || !isText(row[9]) || !isInteger(row[11]) || !isInteger(row[12])) return false;
  if (!row[10].isNull() && !isText(row[10])) return false;
  const std::optional<Json> providers = json::parse(row[9].toString());
  return providers && providers->is_array();
}

// The collection columns are the path's own parts: a row whose parts disagree is not whole.
bool isWholeDocument(const QVariantList &row) {
  for (int text : {0, 1, 2, 3, 4})
    if (!isText(row[text])) return false;
  if (!isInteger(row[5]) || !isInteger(row[6])) return false;
  const QString path = row[0].toString();
  QString problem;
  const QStringList segments = cloud_ids::splitPath(path, &problem);
  if (segments.isEmpty() || segments.size() % 2 != 0) return false;
  const QString parent = cloud_ids::parentOf(path);
  if (row[1].toString() != parent || row[2].toString() != cloud_ids::lastSegment(parent) ||
      row[3].toString() != cloud_ids::lastSegment(path))
    return false;
  const std::optional<Json> data = json::parse(row[4].toString());
  return data && data->is_object();
}

bool isWholeFileRecord(const QVariantList &row) {
  return isNonEmptyText(row[0]) && cloud_ids::objectPathProblem(row[0].toString()).isEmpty() && isText(row[1]) &&
         isInteger(row[2]) && row[2].toLongLong() >= 0 && isInteger(row[3]);
}

bool isWholeSetting(const QVariantList &row) { return isNonEmptyText(row[0]) && isText(row[1]); }

// The opening's write probe is rolled back; a copy of it a page still holds is nothing of the user's.
bool isWriteProbe(const QVariantList &row) { return row[0].toString() == QLatin1String("store.writable"); }

struct Reading {
  QList<QVariantList> rows;
  int unreadable = 0;
  bool whole = true;  // the table was read to its end and every row of it was whole
};

Reading readWhole(DamagedStoreReader &reader, const Table &table, bool (*isWhole)(const QVariantList &)) {
  DamagedStoreReader::Rows read = reader.read(table);
  Reading reading{{}, read.unreadable, read.whole};
  for (QVariantList &row : read.rows) {
    if (isWhole(row)) {
      reading.rows << std::move(row);
    } else {
      ++reading.unreadable;
      reading.whole = false;
    }
  }
  return reading;
}

// The rows the fresh store takes: a second copy of a key (a stale one a page still held) is left.
QList<QVariantList> insertAll(EmbeddedDatabase &fresh, const Table &table, const QList<QVariantList> &rows) {
  const QString sql = QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                          .arg(table.name, table.columns.join(QStringLiteral(", ")),
                               QStringList(table.columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
  QList<QVariantList> inserted;
  for (const QVariantList &row : rows) {
    if (fresh.runKept(kRecoveryService, sql, row).numRowsAffected() > 0) inserted << row;
  }
  return inserted;
}
}  // namespace

StoreRecovery recoverKeptAsideStore(EmbeddedDatabase &fresh, const QString &keptAsidePath) {
  StoreRecovery recovery;
  DamagedStoreReader reader(keptAsidePath, QDeadlineTimer(kDeadlineMs));
  const Reading accounts = readWhole(reader, kAccounts, &isWholeAccount);
  const Reading documents = readWhole(reader, kDocuments, &isWholeDocument);
  const Reading files = readWhole(reader, kFiles, &isWholeFileRecord);
  Reading settings = readWhole(reader, kSettings, &isWholeSetting);
  settings.rows.removeIf(&isWriteProbe);
  recovery.unreadable = accounts.unreadable + documents.unreadable + files.unreadable;
  for (const QVariantList &row : settings.rows)
    if (row[0].toString() == kEmbeddedSessionSetting) recovery.signedInAccount = row[1].toString();
  // No record of a sign-in in settings read whole: nobody was signed in. Settings that could not
  // all be read may have held it.
  recovery.signInUnread = recovery.signedInAccount.isEmpty() && !settings.whole;
  if (!reader.problem().isEmpty() || reader.timedOut()) {
    qCWarning(lcPlatformCloud).noquote() << "Cloud.recoverStore error:"
                                         << (reader.timedOut() ? QStringLiteral("stopped at the deadline; ")
                                                               : QString()) +
                                                reader.problem();
  }
  QList<QVariantList> accountsTaken, documentsTaken, filesTaken;
  try {
    fresh.begin(kRecoveryService);
    try {
      accountsTaken = insertAll(fresh, kAccounts, accounts.rows);
      documentsTaken = insertAll(fresh, kDocuments, documents.rows);
      filesTaken = insertAll(fresh, kFiles, files.rows);
      insertAll(fresh, kSettings, settings.rows);
      fresh.commit(kRecoveryService);
    } catch (...) {
      fresh.rollback();
      throw;
    }
  } catch (const CloudError &error) {
    qCWarning(lcPlatformCloud).noquote() << "Cloud.recoverStore error: what was read could not be written:"
                                         << error.text();
    recovery.writeFailed = true;
    return recovery;
  }
  recovery.accounts = int(accountsTaken.size());
  recovery.documents = int(documentsTaken.size());
  recovery.files = int(filesTaken.size());
  for (const QVariantList &row : accountsTaken) recovery.accountIds << row[0].toString();
  qCInfo(lcPlatformCloud).noquote() << QStringLiteral(
                                           "Cloud.recoverStore: %1 accounts, %2 documents, %3 file records read "
                                           "back; %4 entries unreadable")
                                           .arg(recovery.accounts)
                                           .arg(recovery.documents)
                                           .arg(recovery.files)
                                           .arg(recovery.unreadable);
  return recovery;
}
