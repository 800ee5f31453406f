// What one live listener listens to (a document, or a query's results) and whom it tells, and
// the bookkeeping every backend's listener list shares: a listener stays in its list until
// it is removed or its context dies.
#pragma once
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "platform/cloud/listener_registration.h"
#include "platform/cloud/query_definition.h"
#include "platform/cloud/snapshot.h"

struct ListenerTarget {
  bool isQuery = false;
  QString path;
  QueryDefinition query;
  QPointer<QObject> context;
  // Held here: the listener lives until removed or its context dies, not as long as a handle.
  std::shared_ptr<ListenerRegistration::Token> token;
  DocumentCallback onDocument;
  QueryCallback onQuery;
  ErrorCallback onError;

  static ListenerTarget forDocument(const QString &path, DocumentCallback onNext, ErrorCallback onError);
  static ListenerTarget forQuery(const QueryDefinition &query, QueryCallback onNext, ErrorCallback onError);

  // Whether a write to the document at this path can change what the listener sees.
  bool covers(const QString &documentPath) const;
};

// Puts the listener in the list, with a token that takes it out again (and runs onRemove)
// when the listener is removed or its context dies, even after the list's owner has gone.
template <typename T>
ListenerRegistration keepListening(const std::shared_ptr<std::vector<std::shared_ptr<T>>> &list,
                                   const std::shared_ptr<T> &listener, QObject *context,
                                   std::function<void(T &)> onRemove = {}) {
  const std::weak_ptr<std::vector<std::shared_ptr<T>>> weakList = list;
  const std::weak_ptr<T> weakListener = listener;
  listener->context = context;
  listener->token = ListenerRegistration::makeToken(context, [weakList, weakListener, onRemove] {
    const auto listeners = weakList.lock();
    const auto self = weakListener.lock();
    if (!listeners || !self) return;
    if (onRemove) onRemove(*self);
    std::erase(*listeners, self);
  });
  list->push_back(listener);
  return ListenerRegistration(listener->token);
}
