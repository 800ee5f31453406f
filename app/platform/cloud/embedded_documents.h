// The document database on one machine: rows of the SQLite file, and a parsed copy of each
// collection that has been queried, so queries filter and order in memory instead of
// parsing every row again. Only this process writes the file, so the copy stays current.
//
// SQLite is used on the UI thread only; what takes time on a large collection (parsing every
// row of it) runs on a worker thread while a query awaits it. Commits made meanwhile are
// carried into the parsed copy, so a query's answer is the same as if it had not waited.
// Listeners compute their snapshots at once, at registration and at each commit, to keep
// their place in commit order.
#pragma once
#include <QHash>
#include <map>
#include <memory>

#include "platform/cloud/documents.h"
#include "platform/cloud/embedded_database.h"
#include "platform/cloud/embedded_listeners.h"
#include "platform/cloud/embedded_rows.h"
#include "platform/cloud/ordered_field_index.h"

class EmbeddedDocuments : public Documents {
 public:
  explicit EmbeddedDocuments(std::shared_ptr<EmbeddedDatabase> database);

  QCoro::Task<DocumentSnapshot> read(QString path) override;
  QCoro::Task<QuerySnapshot> runQuery(QueryDefinition query) override;
  QCoro::Task<> commit(std::vector<DocumentWrite> writes, std::vector<WritePrecondition> preconditions) override;
  ListenerRegistration listenDocument(QString path, QObject *context, DocumentCallback onNext,
                                      ErrorCallback onError) override;
  ListenerRegistration listenQuery(QueryDefinition query, QObject *context, QueryCallback onNext,
                                   ErrorCallback onError) override;

  // The same, done at once; they throw CloudError.
  DocumentSnapshot readNow(const QString &path);
  QuerySnapshot queryNow(const QueryDefinition &query);
  void commitNow(const std::vector<DocumentWrite> &writes, const std::vector<WritePrecondition> &preconditions);
  // Commits past the access rules: what the operator of this machine's store writes out of band
  // (as an operator of the online cloud does from its console), never a signed-in account.
  void commitAsOperator(const std::vector<DocumentWrite> &writes);
  // Reads a committed document past the rules, for the rules of stored files that look at a
  // document (whose uploader a record names).
  std::function<std::optional<Json>(const QString &)> storedReader();
  // How many stored documents the last query that ran looked at (listeners' included): what a
  // query costs, for the tests and the benchmarks.
  size_t entriesReadByLastQuery() const { return entriesRead_; }

 private:
  using Stored = StoredDocument;
  using Collection = std::map<QString, Stored>;
  struct PendingLoad;

  std::optional<Stored> lookup(const QString &path);
  Collection &loadedCollection(const QString &collectionPath);
  QCoro::Task<> loadCollectionOffThread(QString collectionPath);
  Collection &keepLoaded(const QString &collectionPath, const ParsedDocuments &parsed,
                         const std::map<QString, std::optional<Stored>> &since);
  std::vector<RawDocumentRow> collectionRows(const QString &collectionPath);
  std::vector<RawDocumentRow> groupRows(const QString &collectionId);
  QuerySnapshot collectionAnswer(const QueryDefinition &query, const Collection &collection);
  const OrderedFieldIndex &orderIndex(const QString &collectionPath, const Collection &collection,
                                      const FieldPath &field);
  void keepIndexesCurrent(const QString &collectionPath, const QString &id, const Stored *old, const Stored *next);
  QuerySnapshot groupAnswer(const QueryDefinition &query, const ParsedDocuments &rows);
  void storeWrites(const std::vector<QString> &order, const QHash<QString, std::optional<Stored>> &after);
  Timestamp nextCommitTime();
  void checkOpen() const;

  std::shared_ptr<EmbeddedDatabase> db_;
  QHash<QString, Collection> mirror_;
  QHash<QString, std::shared_ptr<PendingLoad>> loading_;
  // Per loaded collection, built when a limited query first orders it on a field.
  QHash<QString, std::vector<OrderedFieldIndex>> orderIndexes_;
  qint64 lastCommitMicros_ = 0;
  EmbeddedListeners listeners_;
  bool operatorCommit_ = false;
  size_t entriesRead_ = 0;
};
