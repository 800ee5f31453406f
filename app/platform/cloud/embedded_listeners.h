// Live document and query listeners of the embedded backend. Each listener gets its present
// snapshot first; after every commit it gets one snapshot when the commit touched its
// document, or changed its query's results. Snapshots are computed at commit time and
// delivered on the listener's event loop, so they arrive in commit order. A failing read
// (a rule refusing it) goes to the error callback and the listener stays.
#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/cloud/listener_registration.h"
#include "platform/cloud/listener_target.h"
#include "platform/cloud/query_definition.h"
#include "platform/cloud/snapshot.h"

class EmbeddedListeners {
 public:
  using ReadFn = std::function<DocumentSnapshot(const QString &path)>;
  using QueryFn = std::function<QuerySnapshot(const QueryDefinition &query)>;

  EmbeddedListeners(ReadFn read, QueryFn query);

  ListenerRegistration addDocument(const QString &path, QObject *context, DocumentCallback onNext,
                                   ErrorCallback onError);
  ListenerRegistration addQuery(const QueryDefinition &query, QObject *context, QueryCallback onNext,
                                ErrorCallback onError);

  // The documents the commit wrote or removed.
  void afterCommit(const std::vector<QString> &changedPaths);

 private:
  struct Record;
  using Records = std::vector<std::shared_ptr<Record>>;

  ListenerRegistration add(const std::shared_ptr<Record> &record, QObject *context);
  void refresh(Record &record);

  ReadFn read_;
  QueryFn query_;
  std::shared_ptr<Records> records_ = std::make_shared<Records>();
};
