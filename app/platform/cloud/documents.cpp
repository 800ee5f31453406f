#include "platform/cloud/documents.h"

#include "platform/cloud/cloud_ids.h"

CollectionReference Documents::collection(const QString &path) { return CollectionReference(shared_from_this(), path); }

DocumentReference Documents::doc(const QString &path) { return DocumentReference(shared_from_this(), path); }

Query Documents::collectionGroup(const QString &collectionId) {
  QuerySpec spec;
  spec.collectionId = collectionId;
  spec.allDescendants = true;
  spec.problem = cloud_ids::idProblem(collectionId);
  return Query(shared_from_this(), spec);
}

WriteBatch Documents::batch() { return WriteBatch(shared_from_this()); }

QCoro::Task<Json> Documents::runTransaction(std::function<QCoro::Task<Json>(Transaction &)> body, int maxAttempts) {
  auto self = shared_from_this();
  for (int attempt = 1;; ++attempt) {
    Transaction transaction(self);
    Json result = co_await body(transaction);
    bool conflicted = false;
    try {
      co_await self->commit(transaction.writes(), transaction.preconditions());
    } catch (const CloudError &error) {
      if (error.code() != QLatin1String("aborted") || attempt >= maxAttempts) throw;
      conflicted = true;
    }
    if (!conflicted) co_return result;
  }
}
