// The document database on one machine: rows of the SQLite file, and a parsed copy of each
// collection that has been queried, so queries filter and order in memory instead of
// parsing every row again. Only this process writes the file, so the copy stays current.
#pragma once
#include <QHash>
#include <map>
#include <memory>

#include "platform/cloud/documents.h"
#include "platform/cloud/embedded_database.h"
#include "platform/cloud/embedded_listeners.h"

class EmbeddedDocuments : public Documents {
 public:
  explicit EmbeddedDocuments(std::shared_ptr<EmbeddedDatabase> database);

  QCoro::Task<DocumentSnapshot> read(QString path) override;
  QCoro::Task<QuerySnapshot> runQuery(QuerySpec query) override;
  QCoro::Task<> commit(std::vector<DocumentWrite> writes, std::vector<WritePrecondition> preconditions) override;
  ListenerRegistration listenDocument(QString path, QObject *context, DocumentCallback onNext, ErrorCallback onError) override;
  ListenerRegistration listenQuery(QuerySpec query, QObject *context, QueryCallback onNext, ErrorCallback onError) override;

  // The same, done at once; they throw CloudError.
  DocumentSnapshot readNow(const QString &path);
  QuerySnapshot queryNow(const QuerySpec &query);
  void commitNow(const std::vector<DocumentWrite> &writes, const std::vector<WritePrecondition> &preconditions);

 private:
  struct Stored {
    Json data;
    qint64 created = 0;
    qint64 updated = 0;
  };
  using Collection = std::map<QString, Stored>;

  std::optional<Stored> lookup(const QString &path);
  Collection &loadedCollection(const QString &collectionPath);
  std::vector<std::pair<QString, Stored>> groupRows(const QString &collectionId);
  Timestamp nextCommitTime();
  void checkOpen() const;

  std::shared_ptr<EmbeddedDatabase> db_;
  QHash<QString, Collection> mirror_;
  qint64 lastCommitMicros_ = 0;
  EmbeddedListeners listeners_;
};
