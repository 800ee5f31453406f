#include "platform/cloud/query.h"

#include "platform/cloud/documents.h"
#include "platform/cloud/failed_task.h"

Query Query::where(const FieldPath &field, WhereOp op, const Json &value) const {
  Query next = *this;
  next.definition_.filters.push_back({field, op, value});
  return next;
}

Query Query::orderBy(const FieldPath &field, bool descending) const {
  Query next = *this;
  next.definition_.orderBy.push_back({field, descending});
  return next;
}

Query Query::limit(int count) const {
  Query next = *this;
  next.definition_.limit = count;
  next.definition_.limitToLast = false;
  return next;
}

Query Query::limitToLast(int count) const {
  Query next = *this;
  next.definition_.limit = count;
  next.definition_.limitToLast = true;
  return next;
}

Query Query::startAt(std::vector<Json> values) const {
  Query next = *this;
  next.definition_.start = QueryCursor{std::move(values), true};
  return next;
}

Query Query::startAfter(std::vector<Json> values) const {
  Query next = *this;
  next.definition_.start = QueryCursor{std::move(values), false};
  return next;
}

QCoro::Task<QuerySnapshot> Query::get() const {
  if (!backend_ || !definition_.problem.isEmpty()) {
    return failedTask<QuerySnapshot>(CloudError::documents(
        QStringLiteral("invalid-argument"), backend_ ? definition_.problem : QStringLiteral("no document database")));
  }
  return backend_->runQuery(definition_);
}

ListenerRegistration Query::snapshots(QObject *context, QueryCallback onNext, ErrorCallback onError) const {
  if (!backend_ || !definition_.problem.isEmpty()) {
    auto token = ListenerRegistration::makeToken(context, {});
    const CloudError error = CloudError::documents(QStringLiteral("invalid-argument"), definition_.problem);
    if (onError) ListenerRegistration::post(context, token, [onError, token, error] { onError(error); });
    return ListenerRegistration(token);
  }
  return backend_->listenQuery(definition_, context, std::move(onNext), std::move(onError));
}
