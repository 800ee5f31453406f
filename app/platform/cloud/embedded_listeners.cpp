/*
 * Keeps the registered document and query listeners and recomputes their snapshots through the two
 * functions given at construction. Each listener is refreshed once when added and again after a
 * commit that touches what it covers. Snapshots are computed at once, while the callbacks go
 * through ListenerRegistration::post with the listener's context and token.
 */
#include "platform/cloud/embedded_listeners.h"

#include <QPointer>
#include <optional>

#include "platform/cloud/cloud_ids.h"

struct EmbeddedListeners::Record : ListenerTarget {
  explicit Record(ListenerTarget target) : ListenerTarget(std::move(target)) {}
  // The results last delivered (path and update time), so an unchanged result is not sent.
  std::optional<std::vector<std::pair<QString, qint64>>> lastResult;
};

namespace {

// The order of the documents counts, so two results with the same documents in another order
// differ. A missing update time becomes 0.
std::vector<std::pair<QString, qint64>> signature(const QuerySnapshot &snapshot) {
  std::vector<std::pair<QString, qint64>> result;
  result.reserve(snapshot.docs.size());
  for (const DocumentSnapshot &doc : snapshot.docs) {
    result.emplace_back(doc.path, doc.updateTime ? doc.updateTime->microsSinceEpoch() : 0);
  }
  return result;
}

}  // namespace

EmbeddedListeners::EmbeddedListeners(ReadFn read, QueryFn query) : read_(std::move(read)), query_(std::move(query)) {}

ListenerRegistration EmbeddedListeners::addDocument(const QString &path, QObject *context, DocumentCallback onNext,
                                                    ErrorCallback onError) {
  return add(std::make_shared<Record>(ListenerTarget::forDocument(path, std::move(onNext), std::move(onError))),
             context);
}

ListenerRegistration EmbeddedListeners::addQuery(const QueryDefinition &query, QObject *context, QueryCallback onNext,
                                                 ErrorCallback onError) {
  return add(std::make_shared<Record>(ListenerTarget::forQuery(query, std::move(onNext), std::move(onError))), context);
}

ListenerRegistration EmbeddedListeners::add(const std::shared_ptr<Record> &record, QObject *context) {
  // Hooked up first, then refreshed: with lastResult still unset, even an empty first query result
  // is sent.
  ListenerRegistration registration = keepListening(records_, record, context);
  refresh(*record);
  return registration;
}

void EmbeddedListeners::refresh(Record &record) {
  const std::weak_ptr<ListenerRegistration::Token> token = record.token;
  try {
    if (record.isQuery) {
      QuerySnapshot snapshot = query_(record.query);
      auto now = signature(snapshot);
      if (record.lastResult && *record.lastResult == now) return;
      record.lastResult = std::move(now);
      ListenerRegistration::post(record.context, token, [fn = record.onQuery, snapshot] { fn(snapshot); });
    } else {
      DocumentSnapshot snapshot = read_(record.path);
      // Documents have no comparison with the last result, so each refresh that succeeds posts a
      // snapshot.
      ListenerRegistration::post(record.context, token, [fn = record.onDocument, snapshot] { fn(snapshot); });
    }
  } catch (const CloudError &error) {
    // Forgetting the last result makes the next successful query be sent even if it equals the one
    // before the error. The listener stays registered.
    record.lastResult.reset();
    if (record.onError) ListenerRegistration::post(record.context, token, [fn = record.onError, error] { fn(error); });
  }
}

void EmbeddedListeners::afterCommit(const std::vector<QString> &changedPaths) {
  // A copy: a refresh never unhooks, but a listener's context may die while we run.
  const Records records = *records_;
  for (const std::shared_ptr<Record> &record : records) {
    // A listener in the copy may have been stopped since it was taken, so its token is tested just
    // before use.
    if (!record->token->active) continue;
    // However many of the changed paths a listener covers, it is refreshed once per commit.
    const bool touched = std::any_of(changedPaths.begin(), changedPaths.end(),
                                     [&](const QString &path) { return record->covers(path); });
    if (touched) refresh(*record);
  }
}
