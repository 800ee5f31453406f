#include "platform/cloud/transaction.h"

#include "platform/cloud/documents.h"

QCoro::Task<DocumentSnapshot> Transaction::get(DocumentReference ref) {
  DocumentSnapshot snapshot = co_await ref.get();
  reads_.push_back({snapshot.path, snapshot.updateTime});
  co_return snapshot;
}

Transaction &Transaction::set(const DocumentReference &ref, const Json &data, SetOptions options) {
  writes_.push_back(WriteBatch::setWrite(ref, data, options));
  return *this;
}

Transaction &Transaction::update(const DocumentReference &ref, const Json &fields) {
  writes_.push_back(WriteBatch::updateWrite(ref, fieldUpdatesFromDotted(fields)));
  return *this;
}

Transaction &Transaction::remove(const DocumentReference &ref) {
  writes_.push_back(WriteBatch::removeWrite(ref));
  return *this;
}
