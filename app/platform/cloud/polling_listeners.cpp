#include "platform/cloud/polling_listeners.h"

#include <QCoroFuture>
#include <QElapsedTimer>
#include <QFuture>
#include <QHash>
#include <QPromise>
#include <QTimer>

#include "platform/cloud/change_marks.h"
#include "platform/cloud/cloud_log.h"
#include "platform/core/detached_task.h"
#include "platform/core/json.h"

// One read of a mark: when it started, how many commits of this app came before it, and once
// it has ended, what it found.
struct MarkRead {
  qint64 startedMs = 0;
  quint64 commitsBefore = 0;
  QFuture<void> ended;
  std::shared_ptr<std::optional<QByteArray>> state = std::make_shared<std::optional<QByteArray>>();
};

struct PollingListeners::MarkReads {
  QHash<QString, MarkRead> latest;  // by mark
  quint64 commits = 0;
  QElapsedTimer clock;
  MarkReads() { clock.start(); }
};

struct PollingListeners::Listener : ListenerTarget {
  explicit Listener(ListenerTarget target) : ListenerTarget(std::move(target)) {}
  ReadDocument readDocument;
  ReadQuery readQuery;
  std::unique_ptr<QTimer> timer;
  int baseWaitMs = 0;
  int maxWaitMs = 0;
  int waitMs = 0;
  // Reads are numbered as they start; an answer older than one already applied is dropped.
  quint64 started = 0;
  quint64 applied = 0;
  std::optional<QByteArray> lastDelivered;
  bool lastWasError = false;
  // The change mark of a marked query, and its state when the query was last read whole.
  std::optional<QString> mark;
  std::optional<QByteArray> markAtWholeRead;
  std::shared_ptr<MarkReads> markReads;
};

namespace {

// What tells two results apart: which documents, their update times and their data.
QByteArray fingerprint(const DocumentSnapshot &snap) {
  QByteArray out = snap.path.toUtf8() + '|';
  if (!snap.exists) return out + "missing";
  out += QByteArray::number(snap.updateTime ? snap.updateTime->microsSinceEpoch() : 0) + '|';
  return out + json::dump(snap.data);
}

QByteArray fingerprint(const QuerySnapshot &snap) {
  QByteArray out;
  for (const DocumentSnapshot &doc : snap.docs) out += fingerprint(doc) + '\n';
  return out;
}

}  // namespace

PollingListeners::PollingListeners(ReadDocument readDocument, ReadQuery readQuery, MarkOf markOf, int intervalMs,
                                   int maxIntervalMs)
    : readDocument_(std::move(readDocument)),
      readQuery_(std::move(readQuery)),
      markOf_(std::move(markOf)),
      intervalMs_(intervalMs),
      maxIntervalMs_(maxIntervalMs),
      markReads_(std::make_shared<MarkReads>()) {}

PollingListeners::~PollingListeners() {
  for (const auto &listener : *listeners_) listener->timer.reset();
}

ListenerRegistration PollingListeners::addDocument(const QString &path, QObject *context, DocumentCallback onNext,
                                                   ErrorCallback onError) {
  return add(std::make_shared<Listener>(ListenerTarget::forDocument(path, std::move(onNext), std::move(onError))),
             context);
}

ListenerRegistration PollingListeners::addQuery(const QueryDefinition &query, QObject *context, QueryCallback onNext,
                                                ErrorCallback onError) {
  auto listener = std::make_shared<Listener>(ListenerTarget::forQuery(query, std::move(onNext), std::move(onError)));
  if (markOf_) listener->mark = markOf_(query);
  listener->markReads = markReads_;
  return add(listener, context);
}

ListenerRegistration PollingListeners::add(const std::shared_ptr<Listener> &listener, QObject *context) {
  listener->readDocument = readDocument_;
  listener->readQuery = readQuery_;
  listener->baseWaitMs = listener->waitMs = intervalMs_;
  listener->maxWaitMs = maxIntervalMs_;
  listener->timer = std::make_unique<QTimer>();
  listener->timer->setSingleShot(true);
  const std::weak_ptr<Listener> weak = listener;
  QObject::connect(listener->timer.get(), &QTimer::timeout, [weak] {
    if (const auto alive = weak.lock()) runDetached(readOnce(alive, Reading::poll));
  });
  ListenerRegistration registration = keepListening<Listener>(listeners_, listener, context, [](Listener &l) {
    if (l.timer) l.timer->stop();
  });
  runDetached(readOnce(listener, Reading::whole));
  return registration;
}

QCoro::Task<std::optional<QByteArray>> PollingListeners::markState(std::shared_ptr<Listener> listener,
                                                                   Reading reading) {
  const std::shared_ptr<MarkReads> reads = listener->markReads;
  const QString mark = *listener->mark;
  const qint64 now = reads->clock.elapsed();
  if (const auto found = reads->latest.constFind(mark);
      found != reads->latest.cend() && found->commitsBefore == reads->commits) {
    // A read under way answers for everybody; one that has ended, for a poll soon after it.
    const bool underWay = !found->ended.isFinished();
    if (underWay || (reading == Reading::poll && now - found->startedMs < listener->baseWaitMs / 2)) {
      const MarkRead shared = *found;
      co_await shared.ended;
      co_return *shared.state;
    }
  }
  QPromise<void> ending;
  ending.start();
  MarkRead read;
  read.startedMs = now;
  read.commitsBefore = reads->commits;
  read.ended = ending.future();
  reads->latest.insert(mark, read);
  try {
    const ReadQuery query = listener->readQuery;
    const QuerySnapshot newest = co_await query(change_marks::newestShard(mark));
    *read.state = fingerprint(newest);
  } catch (const std::exception &error) {
    // The query read that follows says what is wrong, if anything is.
    qCDebug(lcPlatformCloud).noquote() << "PollingListeners.mark error:" << QString::fromUtf8(error.what());
  }
  ending.finish();
  co_return *read.state;
}

QCoro::Task<> PollingListeners::readOnce(std::shared_ptr<Listener> listener, Reading reading) {
  if (!listener->token->active) co_return;
  // Read before the query, so a change between the two moves the mark past what was read.
  std::optional<QByteArray> mark;
  if (listener->mark) {
    mark = co_await markState(listener, reading);
    if (!listener->token->active) co_return;
    const bool standsStill = mark && listener->markAtWholeRead == mark && !listener->lastWasError;
    if (reading == Reading::poll && standsStill) {
      listener->waitMs = std::min(listener->maxWaitMs, listener->waitMs * 2);
      if (listener->timer) listener->timer->start(listener->waitMs);
      co_return;
    }
  }
  const quint64 number = ++listener->started;
  std::optional<QByteArray> print;
  std::optional<CloudError> failure;
  std::function<void()> deliver;
  try {
    if (listener->isQuery) {
      const ReadQuery read = listener->readQuery;
      QuerySnapshot snap = co_await read(listener->query);
      print = fingerprint(snap);
      deliver = [fn = listener->onQuery, snap] { fn(snap); };
    } else {
      const ReadDocument read = listener->readDocument;
      DocumentSnapshot snap = co_await read(listener->path);
      print = fingerprint(snap);
      deliver = [fn = listener->onDocument, snap] { fn(snap); };
    }
  } catch (const CloudError &error) {
    failure = error;
  } catch (const std::exception &error) {
    // Whatever else a read throws still reaches the listener as a failure, and the listener
    // keeps reading: a listener that stopped would leave its screen waiting for ever.
    qCWarning(lcPlatformCloud).noquote() << "PollingListeners.read error:" << QString::fromUtf8(error.what());
    failure = CloudError::documents(QStringLiteral("unknown"), QString::fromUtf8(error.what()));
  }
  if (!listener->token->active || number <= listener->applied) co_return;
  listener->applied = number;
  if (listener->mark) listener->markAtWholeRead = failure ? std::nullopt : mark;

  bool changed = false;
  if (failure) {
    if (!listener->lastWasError && listener->onError) {
      ListenerRegistration::post(listener->context, listener->token, [fn = listener->onError, e = *failure] { fn(e); });
    }
    listener->lastWasError = true;
  } else {
    changed = listener->lastWasError || listener->lastDelivered != print;
    if (changed) {
      listener->lastDelivered = print;
      ListenerRegistration::post(listener->context, listener->token, deliver);
    }
    listener->lastWasError = false;
  }
  listener->waitMs = changed ? listener->baseWaitMs : std::min(listener->maxWaitMs, listener->waitMs * 2);
  if (listener->token->active && listener->timer) listener->timer->start(listener->waitMs);
}

QCoro::Task<> PollingListeners::afterCommit(std::vector<QString> paths) {
  // A mark read before the commit tells nothing of it.
  ++markReads_->commits;
  std::vector<std::shared_ptr<Listener>> affected;
  for (const auto &listener : *listeners_) {
    if (!listener->token->active) continue;
    if (std::any_of(paths.begin(), paths.end(), [&](const QString &p) { return listener->covers(p); }))
      affected.push_back(listener);
  }
  for (const auto &listener : affected) co_await readOnce(listener, Reading::whole);
}
