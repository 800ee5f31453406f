#include "platform/cloud/write_batch.h"

#include "platform/cloud/documents.h"
#include "platform/cloud/failed_task.h"

namespace {
QCoro::Task<> commitWrites(const std::shared_ptr<Documents> &backend, std::vector<DocumentWrite> writes) {
  if (!backend)
    return failedTask(
        CloudError::documents(QStringLiteral("invalid-argument"), QStringLiteral("no document database")));
  return backend->commit(std::move(writes), {});
}
}  // namespace

DocumentWrite WriteBatch::setWrite(const DocumentReference &ref, Json data, SetOptions options) {
  DocumentWrite write;
  write.kind = options.merge ? DocumentWrite::Kind::merge : DocumentWrite::Kind::set;
  write.path = ref.path();
  write.problem = ref.problem();
  if (write.problem.isEmpty() && !data.is_object()) write.problem = QStringLiteral("document data must be a map");
  write.data = std::move(data);
  return write;
}

DocumentWrite WriteBatch::updateWrite(const DocumentReference &ref, const FieldUpdates &fields) {
  DocumentWrite write;
  write.kind = DocumentWrite::Kind::update;
  write.path = ref.path();
  write.updates = fields;
  write.problem = ref.problem();
  for (const auto &[field, value] : fields) {
    if (write.problem.isEmpty() && field.isEmpty()) write.problem = QStringLiteral("an update names an empty field");
  }
  return write;
}

DocumentWrite WriteBatch::removeWrite(const DocumentReference &ref) {
  DocumentWrite write;
  write.kind = DocumentWrite::Kind::remove;
  write.path = ref.path();
  write.problem = ref.problem();
  return write;
}

WriteBatch &WriteBatch::set(const DocumentReference &ref, Json data, SetOptions options) {
  writes_.push_back(setWrite(ref, std::move(data), options));
  return *this;
}

WriteBatch &WriteBatch::update(const DocumentReference &ref, const Json &fields) {
  return updateFields(ref, fieldUpdatesFromDotted(fields));
}

WriteBatch &WriteBatch::updateFields(const DocumentReference &ref, const FieldUpdates &fields) {
  writes_.push_back(updateWrite(ref, fields));
  return *this;
}

WriteBatch &WriteBatch::remove(const DocumentReference &ref) {
  writes_.push_back(removeWrite(ref));
  return *this;
}

QCoro::Task<> WriteBatch::commit() const & { return commitWrites(backend_, writes_); }

QCoro::Task<> WriteBatch::commit() && { return commitWrites(backend_, std::move(writes_)); }
