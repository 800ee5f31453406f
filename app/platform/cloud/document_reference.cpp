#include "platform/cloud/document_reference.h"

#include "platform/cloud/cloud_ids.h"
#include "platform/cloud/documents.h"
#include "platform/cloud/failed_task.h"

namespace {

// Invalid references keep their text so that messages name what was asked for.
QString joinPath(const QString &base, const QString &segment) {
  return base.isEmpty() ? segment : base + QLatin1Char('/') + segment;
}
}  // namespace

FieldUpdates fieldUpdatesFromDotted(const Json &fields) {
  FieldUpdates updates;
  if (!fields.is_object()) return updates;
  for (auto it = fields.begin(); it != fields.end(); ++it)
    updates.emplace_back(FieldPath(QString::fromStdString(it.key())), *it);
  return updates;
}

DocumentReference::DocumentReference(std::shared_ptr<Documents> backend, const QString &path)
    : backend_(std::move(backend)), path_(path) {
  const QStringList segments = cloud_ids::splitPath(path, &problem_);
  if (problem_.isEmpty() && segments.size() % 2 != 0) {
    problem_ = QStringLiteral("a document path has an even number of segments: ") + path.left(200);
  }
  id_ = path.section(QLatin1Char('/'), -1);
}

CollectionReference DocumentReference::collection(const QString &collectionId) const {
  CollectionReference ref(backend_, joinPath(path_, collectionId));
  // One id, never a path: "a/b" must not reach a deeper collection.
  const QString idProblem = cloud_ids::idProblem(collectionId);
  if (!problem_.isEmpty())
    ref.definition_.problem = problem_;
  else if (!idProblem.isEmpty())
    ref.definition_.problem = idProblem;
  return ref;
}

CollectionReference DocumentReference::parent() const {
  return CollectionReference(backend_, path_.section(QLatin1Char('/'), 0, -2));
}

QCoro::Task<DocumentSnapshot> DocumentReference::get() const {
  if (!isValid()) return failedTask<DocumentSnapshot>(CloudError::invalidArgument(problem_));
  return backend_->read(path_);
}

QCoro::Task<> DocumentReference::set(const Json &data, SetOptions options) const {
  if (!backend_) return failedTask(CloudError::invalidArgument(QStringLiteral("no document database")));
  return backend_->commit({WriteBatch::setWrite(*this, data, options)}, {});
}

QCoro::Task<> DocumentReference::update(const Json &fields) const {
  return updateFields(fieldUpdatesFromDotted(fields));
}

QCoro::Task<> DocumentReference::updateFields(const FieldUpdates &fields) const {
  if (!backend_) return failedTask(CloudError::invalidArgument(QStringLiteral("no document database")));
  return backend_->commit({WriteBatch::updateWrite(*this, fields)}, {});
}

QCoro::Task<> DocumentReference::remove() const {
  if (!backend_) return failedTask(CloudError::invalidArgument(QStringLiteral("no document database")));
  return backend_->commit({WriteBatch::removeWrite(*this)}, {});
}

ListenerRegistration DocumentReference::snapshots(QObject *context, DocumentCallback onNext,
                                                  ErrorCallback onError) const {
  if (!isValid()) {
    auto token = ListenerRegistration::makeToken(context, {});
    // The delivery holds the token: nothing else keeps this listener.
    if (onError)
      ListenerRegistration::post(context, token,
                                 [onError, token, e = CloudError::invalidArgument(problem_)] { onError(e); });
    return ListenerRegistration(token);
  }
  return backend_->listenDocument(path_, context, std::move(onNext), std::move(onError));
}

CollectionReference::CollectionReference(std::shared_ptr<Documents> backend, const QString &path) {
  backend_ = std::move(backend);
  definition_.collectionPath = path;
  definition_.collectionId = path.section(QLatin1Char('/'), -1);
  const QStringList segments = cloud_ids::splitPath(path, &definition_.problem);
  if (definition_.problem.isEmpty() && segments.size() % 2 != 1) {
    definition_.problem = QStringLiteral("a collection path has an odd number of segments: ") + path.left(200);
  }
}

DocumentReference CollectionReference::doc(const QString &documentId) const {
  DocumentReference ref(backend_, joinPath(path(), documentId));
  // One id, never a path: "t1/private/x" must not reach another document. A bad collection
  // makes every document under it bad, whatever the id.
  const QString idProblem = cloud_ids::idProblem(documentId);
  if (!definition_.problem.isEmpty())
    ref.problem_ = definition_.problem;
  else if (!idProblem.isEmpty())
    ref.problem_ = idProblem;
  return ref;
}

DocumentReference CollectionReference::doc() const { return doc(cloud_ids::autoId()); }

QCoro::Task<DocumentReference> CollectionReference::add(const Json &data) const {
  const DocumentReference ref = doc();
  co_await ref.set(data);
  co_return ref;
}
