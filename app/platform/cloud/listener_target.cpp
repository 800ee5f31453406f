#include "platform/cloud/listener_target.h"

#include "platform/cloud/cloud_ids.h"

ListenerTarget ListenerTarget::forDocument(const QString &path, DocumentCallback onNext, ErrorCallback onError) {
  ListenerTarget target;
  target.path = path;
  target.onDocument = std::move(onNext);
  target.onError = std::move(onError);
  return target;
}

ListenerTarget ListenerTarget::forQuery(const QueryDefinition &query, QueryCallback onNext, ErrorCallback onError) {
  ListenerTarget target;
  target.isQuery = true;
  target.query = query;
  target.onQuery = std::move(onNext);
  target.onError = std::move(onError);
  return target;
}

bool ListenerTarget::covers(const QString &documentPath) const {
  if (!isQuery) return documentPath == path;
  const QString parent = cloud_ids::parentOf(documentPath);
  if (query.allDescendants) return cloud_ids::lastSegment(parent) == query.collectionId;
  return parent == query.collectionPath;
}
