// Writes that commit together or not at all.
//
//   WriteBatch batch = Cloud::documents().batch();
//   batch.set(a, {{"n", 1}});
//   batch.update(b, {{"count", FieldValue::increment(1)}});
//   batch.remove(c);
//   co_await batch.commit();
#pragma once
#include <QCoroTask>
#include <memory>
#include <vector>

#include "platform/cloud/document_reference.h"
#include "platform/cloud/document_write.h"

class WriteBatch {
 public:
  explicit WriteBatch(std::shared_ptr<Documents> backend) : backend_(std::move(backend)) {}

  WriteBatch &set(const DocumentReference &ref, Json data, SetOptions options = {});
  WriteBatch &update(const DocumentReference &ref, const Json &fields);
  WriteBatch &updateFields(const DocumentReference &ref, const FieldUpdates &fields);
  WriteBatch &remove(const DocumentReference &ref);

  QCoro::Task<> commit() const &;
  // The same, handing the writes over rather than copying them (a batch of hundreds of
  // documents): `co_await std::move(batch).commit();`.
  QCoro::Task<> commit() &&;

  const std::vector<DocumentWrite> &writes() const { return writes_; }

  // The write a set, update or remove of a reference stands for.
  static DocumentWrite setWrite(const DocumentReference &ref, Json data, SetOptions options);
  static DocumentWrite updateWrite(const DocumentReference &ref, const FieldUpdates &fields);
  static DocumentWrite removeWrite(const DocumentReference &ref);

 private:
  std::shared_ptr<Documents> backend_;
  std::vector<DocumentWrite> writes_;
};
