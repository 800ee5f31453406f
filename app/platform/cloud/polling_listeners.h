// Live documents and queries of a backend that cannot push: each listener reads its document
// or query at once, again after every commit this app makes to what it covers, and otherwise
// on a timer whose wait doubles while nothing changes (up to a cap) and starts over after a
// change. A snapshot is delivered only when the results differ from the last one delivered;
// a failed read goes to the error callback once, and the listener keeps reading.
//
// A query of a collection with a change mark (change_marks.h) reads the mark's newest shard on
// its timer, and its whole query only when that has moved since the last whole read: the rules
// ask every write into the collection for its stamp, so nothing is missed. The listeners of one
// mark share its reads: a poll takes the answer of a read of that mark under way, or made less
// than half a base wait before and since the app's last commit.
#pragma once
#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/cloud/listener_registration.h"
#include "platform/cloud/listener_target.h"
#include "platform/cloud/query_definition.h"
#include "platform/cloud/snapshot.h"

class PollingListeners {
 public:
  using ReadDocument = std::function<QCoro::Task<DocumentSnapshot>(QString path)>;
  using ReadQuery = std::function<QCoro::Task<QuerySnapshot>(QueryDefinition query)>;
  // The change mark of a query's collection, if it has one.
  using MarkOf = std::function<std::optional<QString>(const QueryDefinition &query)>;

  PollingListeners(ReadDocument readDocument, ReadQuery readQuery, MarkOf markOf, int intervalMs, int maxIntervalMs);
  ~PollingListeners();
  PollingListeners(const PollingListeners &) = delete;
  PollingListeners &operator=(const PollingListeners &) = delete;

  ListenerRegistration addDocument(const QString &path, QObject *context, DocumentCallback onNext,
                                   ErrorCallback onError);
  ListenerRegistration addQuery(const QueryDefinition &query, QObject *context, QueryCallback onNext,
                                ErrorCallback onError);

  // Reads again every listener that a write to one of these document paths may change;
  // completes when their snapshots are queued, so a listener sees each commit in turn.
  QCoro::Task<> afterCommit(std::vector<QString> paths);

 private:
  struct Listener;
  using List = std::vector<std::shared_ptr<Listener>>;
  ListenerRegistration add(const std::shared_ptr<Listener> &listener, QObject *context);
  // Touches nothing but the listener after its read, so it may outlive this object. A poll of
  // a marked query first reads its mark, and stops there while the mark stands still.
  enum class Reading { poll, whole };
  static QCoro::Task<> readOnce(std::shared_ptr<Listener> listener, Reading reading);
  // The mark's state, or none when it could not be read.
  static QCoro::Task<std::optional<QByteArray>> markState(std::shared_ptr<Listener> listener, Reading reading);
  struct MarkReads;

  ReadDocument readDocument_;
  ReadQuery readQuery_;
  MarkOf markOf_;
  int intervalMs_;
  int maxIntervalMs_;
  // Shared with the listeners' unhook, which may run after this object has gone.
  std::shared_ptr<List> listeners_ = std::make_shared<List>();
  // The marks' latest reads, shared by the listeners of each mark.
  std::shared_ptr<MarkReads> markReads_;
};
