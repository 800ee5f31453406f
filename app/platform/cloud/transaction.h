// One attempt of Documents::runTransaction: reads that guard the commit, then buffered
// writes. When another commit changes a document read here, the attempt is thrown away and
// the body runs again on fresh data.
//
//   co_await Cloud::documents().runTransaction([ref](Transaction &tx) -> QCoro::Task<Json> {
//     DocumentSnapshot snap = co_await tx.get(ref);
//     const int likes = json::integer(snap.data, "likes");
//     tx.update(ref, {{"likes", likes + 1}});
//     co_return likes + 1;
//   });
#pragma once
#include <QCoroTask>
#include <memory>
#include <vector>

#include "platform/cloud/document_reference.h"
#include "platform/cloud/document_write.h"

class Transaction {
 public:
  explicit Transaction(std::shared_ptr<Documents> backend) : backend_(std::move(backend)) {}

  QCoro::Task<DocumentSnapshot> get(DocumentReference ref);
  Transaction &set(const DocumentReference &ref, const Json &data, SetOptions options = {});
  Transaction &update(const DocumentReference &ref, const Json &fields);
  Transaction &remove(const DocumentReference &ref);

  const std::vector<DocumentWrite> &writes() const { return writes_; }
  const std::vector<WritePrecondition> &preconditions() const { return reads_; }

 private:
  std::shared_ptr<Documents> backend_;
  std::vector<DocumentWrite> writes_;
  std::vector<WritePrecondition> reads_;
};
