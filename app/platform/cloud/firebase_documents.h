// The document database of the online cloud over its REST interface: reads, structured
// queries, commits (batches, and transactions as commits guarded by the update times they
// read) and live listeners by polling. Requests carry the signed-in account's id token; the
// server's security rules decide what each account may do.
#pragma once
#include <memory>

#include "platform/cloud/cloud_retry.h"
#include "platform/cloud/documents.h"
#include "platform/cloud/firebase_endpoints.h"
#include "platform/cloud/firebase_transport.h"
#include "platform/cloud/polling_listeners.h"
#include "platform/core/json_fwd.h"

class FirebaseAuth;
struct OnlineAnswer;

class FirebaseDocuments : public Documents {
 public:
  FirebaseDocuments(FirebaseEndpoints endpoints, std::shared_ptr<FirebaseAuth> auth);

  // The most documents one answer of a query holds; fewer where they do not fit in an answer.
  static constexpr int kPageDocuments = 300;

  QCoro::Task<DocumentSnapshot> read(QString path) override;
  QCoro::Task<QuerySnapshot> runQuery(QueryDefinition query) override;
  QCoro::Task<> commit(std::vector<DocumentWrite> writes, std::vector<WritePrecondition> preconditions) override;
  ListenerRegistration listenDocument(QString path, QObject *context, DocumentCallback onNext,
                                      ErrorCallback onError) override;
  ListenerRegistration listenQuery(QueryDefinition query, QObject *context, QueryCallback onNext,
                                   ErrorCallback onError) override;

 private:
  // Sent as firebase_transport.h says: a read, a query or a transaction's begin or rollback is
  // repeated after any passing failure; a commit only as its retry says. Within the endpoint's
  // deadline unless a shorter one is given.
  QCoro::Task<OnlineAnswer> request(QByteArray method, QUrl url, Json body, cloud_retry::Call retry = {},
                                    std::optional<int> deadlineMs = std::nullopt);
  // Whether a commit carrying this receipt landed, learnt by fencing it (commit_receipts.h).
  enum class Landing { applied, notApplied, unknown };
  QCoro::Task<Landing> fence(QString receipt, int deadlineMs);
  // The same after the caller gave up on the commit: tried a few times, and told the user.
  static QCoro::Task<> learnLater(std::shared_ptr<FirebaseDocuments> self, QString receipt, std::vector<QString> paths);
  QCoro::Task<DocumentSnapshot> readIn(QString path, QString transaction);
  // The documents of a structured query, read a page at a time past kPageDocuments.
  QCoro::Task<std::vector<DocumentSnapshot>> pages(QUrl url, Json structuredQuery, QString what);
  // Checks the guards of documents the transaction read but does not write, inside a
  // server transaction; its id, or empty when there are none.
  QCoro::Task<QString> guardReads(std::vector<WritePrecondition> guards);

  FirebaseEndpoints endpoints_;
  std::shared_ptr<FirebaseAuth> auth_;
  PollingListeners listeners_;
};
