// The document database: references, queries, batches and transactions over one backend.
// Application code uses the reference types; a backend implements the primitives at the end
// (read, query, commit with preconditions, listeners). Every failure is a CloudError (see
// cloud_error.h) with codes such as "invalid-argument", "not-found", "permission-denied",
// "aborted" and "unavailable"; document data is described in field_value.h.
#pragma once
#include <QCoroTask>
#include <functional>
#include <memory>

#include "platform/cloud/document_reference.h"
#include "platform/cloud/document_write.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/transaction.h"
#include "platform/cloud/write_batch.h"

class Documents : public std::enable_shared_from_this<Documents> {
 public:
  virtual ~Documents() = default;

  // "teachers" or a subcollection path "teachers/u1/student_portals".
  CollectionReference collection(const QString &path);
  // "teachers/u1".
  DocumentReference doc(const QString &path);
  // Every collection with this id, at any depth.
  Query collectionGroup(const QString &collectionId);
  WriteBatch batch();
  // Runs body, commits its writes guarded by its reads, and runs it again (up to maxAttempts
  // times) when a read document changed meanwhile. Yields what the body yields.
  QCoro::Task<Json> runTransaction(std::function<QCoro::Task<Json>(Transaction &)> body, int maxAttempts = 5);

  // Backend primitives. Paths are already validated.
  virtual QCoro::Task<DocumentSnapshot> read(QString path) = 0;
  virtual QCoro::Task<QuerySnapshot> runQuery(QuerySpec query) = 0;
  // All writes or none; fails with "aborted" when a precondition no longer holds.
  virtual QCoro::Task<> commit(std::vector<DocumentWrite> writes, std::vector<WritePrecondition> preconditions) = 0;
  virtual ListenerRegistration listenDocument(QString path, QObject *context, DocumentCallback onNext,
                                              ErrorCallback onError) = 0;
  virtual ListenerRegistration listenQuery(QuerySpec query, QObject *context, QueryCallback onNext,
                                           ErrorCallback onError) = 0;
};
