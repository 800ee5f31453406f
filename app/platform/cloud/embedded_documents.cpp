#include "platform/cloud/embedded_documents.h"

#include <QCoroFuture>
#include <QVariant>
#include <QtConcurrentRun>
#include <algorithm>
#include <iterator>

#include "platform/cloud/change_marks.h"
#include "platform/cloud/cloud_ids.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/document_size.h"
#include "platform/cloud/document_transforms.h"
#include "platform/cloud/query_engine.h"
#include "platform/cloud/cloud_log.h"

// A collection being parsed off the UI thread, and what commits wrote to it since its rows
// were read (by document id; none for a removal).
struct EmbeddedDocuments::PendingLoad {
  QFuture<std::shared_ptr<const ParsedDocuments>> parsed;
  std::map<QString, std::optional<Stored>> since;
};

namespace {
const QString kDocumentsService = QStringLiteral("documents");

void logUnreadable(const QStringList &paths) {
  for (const QString &path : paths) {
    qCWarning(lcPlatformCloud).noquote() << "EmbeddedDocuments.read error:"
                                         << QStringLiteral("unreadable document ") + path;
  }
}

DocumentSnapshot makeSnapshot(const QString &path, const Json *data, qint64 updated) {
  DocumentSnapshot snapshot;
  snapshot.path = path;
  snapshot.id = cloud_ids::lastSegment(path);
  if (data) {
    snapshot.exists = true;
    snapshot.data = *data;
    snapshot.updateTime = Timestamp::fromMicros(updated);
  }
  return snapshot;
}

using StoredReader = std::function<std::optional<Json>(const QString &)>;

void checkRule(RuleRequest request, const StoredReader &readStored) {
  request.resource = RuleRequest::Resource::document;
  request.readStored = readStored;
  if (!CloudRules::allows(request)) {
    throw CloudError::documents(QStringLiteral("permission-denied"),
                                QStringLiteral("Missing or insufficient permissions for ") + request.path);
  }
  if (CloudRules::throttles(request)) {
    throw CloudError::documents(
        QStringLiteral("resource-exhausted"),
        QStringLiteral("Too many reads of missing documents; wait before trying again: ") + request.path);
  }
}

using Entry = std::pair<const QString *, const StoredDocument *>;

// A query passes the rules as one `list` request, by its filters, before it runs: what it
// would return never decides, so a refusal tells nothing about the stored documents.
void checkQuery(const QueryDefinition &query, const EmbeddedDatabase &db, const StoredReader &readStored) {
  checkRule({.operation = RuleRequest::Operation::list,
             .uid = db.signedInUid,
             .anonymous = db.signedInAnonymously,
             .emailVerified = db.signedInVerified,
             .path = query.allDescendants ? query.collectionId : query.collectionPath,
             .query = query},
            readStored);
  CloudRules::noteAllowedQuery(query);
}

// The query's results among the entries.
QuerySnapshot answer(const QueryDefinition &query, const std::vector<Entry> &entries,
                     const std::function<QString(const QString &)> &pathOf) {
  std::vector<query_engine::Candidate> candidates;
  candidates.reserve(entries.size());
  for (const Entry &entry : entries) candidates.push_back({entry.first, &entry.second->data});
  QuerySnapshot snapshot;
  for (size_t index : query_engine::run(query, candidates)) {
    const StoredDocument &stored = *entries[index].second;
    snapshot.docs.push_back(makeSnapshot(pathOf(*entries[index].first), &stored.data, stored.updated));
  }
  return snapshot;
}

std::shared_ptr<const ParsedDocuments> parseRowsShared(const std::vector<RawDocumentRow> &rows) {
  return std::make_shared<const ParsedDocuments>(parseRows(rows));
}

std::vector<RawDocumentRow> readRows(QSqlQuery &rows) {
  std::vector<RawDocumentRow> result;
  while (rows.next()) {
    result.push_back({rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(),
                      rows.value(3).toLongLong(), rows.value(4).toLongLong()});
  }
  EmbeddedDatabase::checkRead(rows, kDocumentsService);
  return result;
}
}  // namespace

EmbeddedDocuments::EmbeddedDocuments(std::shared_ptr<EmbeddedDatabase> database)
    : db_(std::move(database)),
      listeners_([this](const QString &path) { return readNow(path); },
                 [this](const QueryDefinition &q) { return queryNow(q); }) {
  if (!db_->isOpen()) return;
  try {
    QSqlQuery last = db_->run(kDocumentsService, QStringLiteral("SELECT MAX(update_time) FROM documents"));
    if (last.next()) lastCommitMicros_ = last.value(0).toLongLong();
  } catch (const CloudError &e) {
    // Commit times then start from the clock alone; every read reports the failure itself.
    qCWarning(lcPlatformCloud).noquote() << "EmbeddedDocuments.open error:" << e.text();
  }
}

void EmbeddedDocuments::checkOpen() const {
  if (!db_->isOpen()) {
    throw CloudError::documents(QStringLiteral("unavailable"),
                                QStringLiteral("The local store could not open: ") + db_->openError());
  }
}

std::optional<EmbeddedDocuments::Stored> EmbeddedDocuments::lookup(const QString &path) {
  auto collection = mirror_.find(cloud_ids::parentOf(path));
  if (collection != mirror_.end()) {
    auto it = collection->find(cloud_ids::lastSegment(path));
    if (it == collection->end()) return std::nullopt;
    return it->second;
  }
  QSqlQuery &row = db_->runKept(
      kDocumentsService,
      QStringLiteral("SELECT doc_id, path, data, create_time, update_time FROM documents WHERE path = ?"), {path});
  const std::vector<RawDocumentRow> rows = readRows(row);
  row.finish();
  if (rows.empty()) return std::nullopt;
  std::optional<Stored> stored = parseRow(rows.front());
  if (!stored) logUnreadable({path});
  return stored;
}

std::vector<RawDocumentRow> EmbeddedDocuments::collectionRows(const QString &collectionPath) {
  QSqlQuery rows = db_->run(
      kDocumentsService,
      QStringLiteral("SELECT doc_id, path, data, create_time, update_time FROM documents WHERE collection_path = ?"),
      {collectionPath});
  return readRows(rows);
}

std::vector<RawDocumentRow> EmbeddedDocuments::groupRows(const QString &collectionId) {
  QSqlQuery rows = db_->run(
      kDocumentsService,
      QStringLiteral("SELECT path, path, data, create_time, update_time FROM documents WHERE collection_id = ?"),
      {collectionId});
  return readRows(rows);
}

EmbeddedDocuments::Collection &EmbeddedDocuments::keepLoaded(const QString &collectionPath,
                                                             const ParsedDocuments &parsed,
                                                             const std::map<QString, std::optional<Stored>> &since) {
  logUnreadable(parsed.unreadable);
  Collection collection;
  for (const auto &[id, stored] : parsed.documents) collection.emplace(id, stored);
  for (const auto &[id, state] : since) {
    if (state) {
      collection[id] = *state;
    } else {
      collection.erase(id);
    }
  }
  return *mirror_.insert(collectionPath, collection);
}

EmbeddedDocuments::Collection &EmbeddedDocuments::loadedCollection(const QString &collectionPath) {
  auto found = mirror_.find(collectionPath);
  if (found != mirror_.end()) return *found;
  return keepLoaded(collectionPath, parseRows(collectionRows(collectionPath)), {});
}

QCoro::Task<> EmbeddedDocuments::loadCollectionOffThread(QString collectionPath) {
  if (mirror_.contains(collectionPath)) co_return;
  std::shared_ptr<PendingLoad> pending = loading_.value(collectionPath);
  if (!pending) {
    pending = std::make_shared<PendingLoad>();
    pending->parsed = QtConcurrent::run(&parseRowsShared, collectionRows(collectionPath));
    loading_.insert(collectionPath, pending);
  }
  QFuture<std::shared_ptr<const ParsedDocuments>> parsing = pending->parsed;
  const std::shared_ptr<const ParsedDocuments> parsed = co_await parsing;
  if (loading_.value(collectionPath) == pending) loading_.remove(collectionPath);
  // Another query of the same collection, or a listener, may have kept it loaded meanwhile.
  if (!mirror_.contains(collectionPath)) keepLoaded(collectionPath, *parsed, pending->since);
}

Timestamp EmbeddedDocuments::nextCommitTime() {
  // Strictly increasing, so that an update time tells two writes apart for transactions.
  lastCommitMicros_ = std::max(Timestamp::now().microsSinceEpoch(), lastCommitMicros_ + 1);
  return Timestamp::fromMicros(lastCommitMicros_);
}

std::function<std::optional<Json>(const QString &)> EmbeddedDocuments::storedReader() {
  // Reads the committed state: within a batch, a parent removed by an earlier write of the
  // same batch still answers, so a record and its children can go in one commit.
  return [this](const QString &path) -> std::optional<Json> {
    QString problem;
    cloud_ids::splitPath(path, &problem);
    if (!problem.isEmpty()) return std::nullopt;
    const std::optional<Stored> stored = lookup(path);
    return stored ? std::optional<Json>(stored->data) : std::nullopt;
  };
}

DocumentSnapshot EmbeddedDocuments::readNow(const QString &path) {
  checkOpen();
  const std::optional<Stored> stored = lookup(path);
  checkRule({.operation = RuleRequest::Operation::get,
             .uid = db_->signedInUid,
             .anonymous = db_->signedInAnonymously,
             .emailVerified = db_->signedInVerified,
             .path = path,
             .oldData = stored ? std::optional<Json>(stored->data) : std::nullopt},
            storedReader());
  return makeSnapshot(path, stored ? &stored->data : nullptr, stored ? stored->updated : 0);
}

QuerySnapshot EmbeddedDocuments::collectionAnswer(const QueryDefinition &query, const Collection &collection) {
  const QString prefix = query.collectionPath + QLatin1Char('/');
  const std::vector<OrderBy> order = query_engine::effectiveOrder(query);
  if (query.limit && order.size() == 1) {
    // Ordered on one field and limited: read the field's index from the end the result
    // starts at (the far end for limit-to-last), up to the limit, within the values the
    // filters on that field allow (so a range on timestamps never walks the texts after them).
    const FieldPath &field = order.front().field;
    const OrderedFieldIndex::Span span =
        orderIndex(query.collectionPath, collection, field).within(query_engine::rangeOf(query, field));
    const auto first = span.first;
    const auto last = span.second;
    const bool backwards = order.front().descending != query.limitToLast;
    std::vector<const OrderedFieldIndex::Entry *> read;
    auto forward = first;
    auto backward = std::make_reverse_iterator(last);
    const auto backwardEnd = std::make_reverse_iterator(first);
    const auto next = [&]() -> std::optional<query_engine::Candidate> {
      if (backwards ? backward == backwardEnd : forward == last) return std::nullopt;
      const OrderedFieldIndex::Entry &entry = backwards ? *backward++ : *forward++;
      read.push_back(&entry);
      return query_engine::Candidate{&entry.id, &collection.at(entry.id).data};
    };
    std::vector<size_t> taken = query_engine::takeInOrder(query, next);
    entriesRead_ = read.size();
    if (query.limitToLast) std::reverse(taken.begin(), taken.end());
    QuerySnapshot snapshot;
    for (size_t position : taken) {
      const QString &id = read[position]->id;
      const Stored &stored = collection.at(id);
      snapshot.docs.push_back(makeSnapshot(prefix + id, &stored.data, stored.updated));
    }
    return snapshot;
  }
  if (query.limit && order.empty()) {
    // In id order, as the collection is kept: read from its start up to the limit.
    auto at = collection.begin();
    std::vector<Collection::const_iterator> read;
    const auto next = [&]() -> std::optional<query_engine::Candidate> {
      if (at == collection.end()) return std::nullopt;
      read.push_back(at);
      const auto &[id, stored] = *at++;
      return query_engine::Candidate{&id, &stored.data};
    };
    QuerySnapshot snapshot;
    for (size_t position : query_engine::takeInOrder(query, next)) {
      const auto &[id, stored] = *read[position];
      snapshot.docs.push_back(makeSnapshot(prefix + id, &stored.data, stored.updated));
    }
    entriesRead_ = read.size();
    return snapshot;
  }
  entriesRead_ = collection.size();
  std::vector<Entry> entries;
  entries.reserve(collection.size());
  for (const auto &[id, stored] : collection) entries.emplace_back(&id, &stored);
  return answer(query, entries, [&prefix](const QString &id) { return prefix + id; });
}

const OrderedFieldIndex &EmbeddedDocuments::orderIndex(const QString &collectionPath, const Collection &collection,
                                                       const FieldPath &field) {
  std::vector<OrderedFieldIndex> &indexes = orderIndexes_[collectionPath];
  for (const OrderedFieldIndex &index : indexes) {
    if (index.field() == field) return index;
  }
  OrderedFieldIndex &index = indexes.emplace_back(field);
  for (const auto &[id, stored] : collection) index.add(id, stored.data);
  return index;
}

void EmbeddedDocuments::keepIndexesCurrent(const QString &collectionPath, const QString &id, const Stored *old,
                                           const Stored *next) {
  auto found = orderIndexes_.find(collectionPath);
  if (found == orderIndexes_.end()) return;
  for (OrderedFieldIndex &index : *found) {
    if (old) index.remove(id, old->data);
    if (next) index.add(id, next->data);
  }
}

QuerySnapshot EmbeddedDocuments::groupAnswer(const QueryDefinition &query, const ParsedDocuments &rows) {
  std::vector<Entry> entries;
  entries.reserve(rows.documents.size());
  for (const auto &[path, stored] : rows.documents) entries.emplace_back(&path, &stored);
  return answer(query, entries, [](const QString &path) { return path; });
}

QuerySnapshot EmbeddedDocuments::queryNow(const QueryDefinition &query) {
  checkOpen();
  query_engine::validate(query);
  checkQuery(query, *db_, storedReader());
  if (query.allDescendants) {
    const ParsedDocuments rows = parseRows(groupRows(query.collectionId));
    logUnreadable(rows.unreadable);
    entriesRead_ = rows.documents.size();
    return groupAnswer(query, rows);
  }
  return collectionAnswer(query, loadedCollection(query.collectionPath));
}

void EmbeddedDocuments::storeWrites(const std::vector<QString> &order,
                                    const QHash<QString, std::optional<Stored>> &after) {
  // Serialised before the transaction opens, so nothing can fail between BEGIN and the writes
  // but the store itself.
  std::vector<std::optional<QString>> texts;
  texts.reserve(order.size());
  for (const QString &path : order) {
    const std::optional<Stored> &state = *after.constFind(path);
    texts.push_back(state ? std::optional<QString>(json::dumpText(state->data)) : std::nullopt);
  }
  db_->begin(kDocumentsService);
  try {
    for (size_t i = 0; i < order.size(); ++i) {
      const QString &path = order[i];
      if (const std::optional<Stored> &state = *after.constFind(path)) {
        const QString parent = cloud_ids::parentOf(path);
        // A stored row is updated in place rather than replaced: its collection columns stay as
        // they are, so SQLite leaves both indexes alone, and of a row the same size it rewrites
        // only the pages whose bytes changed. Replacing it deleted and inserted its entry in each
        // index, which in a large collection dirtied a page of each index for every document.
        db_->runKept(
            kDocumentsService,
            QStringLiteral(
                "INSERT INTO documents (path, collection_path, collection_id, doc_id, data, create_time,"
                " update_time) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (path) DO UPDATE SET data = excluded.data,"
                " create_time = excluded.create_time, update_time = excluded.update_time"),
            {path, parent, cloud_ids::lastSegment(parent), cloud_ids::lastSegment(path), *texts[i], state->created,
             state->updated});
      } else {
        db_->runKept(kDocumentsService, QStringLiteral("DELETE FROM documents WHERE path = ?"), {path});
      }
    }
    db_->commit(kDocumentsService);
  } catch (...) {
    // Whatever went wrong, the transaction must not stay open: the next commit would fail.
    db_->rollback();
    throw;
  }
}

void EmbeddedDocuments::commitNow(const std::vector<DocumentWrite> &writes,
                                  const std::vector<WritePrecondition> &preconditions) {
  checkOpen();
  for (const DocumentWrite &write : writes) {
    if (!write.problem.isEmpty()) throw CloudError::documents(QStringLiteral("invalid-argument"), write.problem);
  }
  for (const WritePrecondition &guard : preconditions) {
    const std::optional<Stored> now = lookup(guard.path);
    const std::optional<qint64> nowTime = now ? std::optional<qint64>(now->updated) : std::nullopt;
    const std::optional<qint64> readTime =
        guard.updateTime ? std::optional<qint64>(guard.updateTime->microsSinceEpoch()) : std::nullopt;
    if (nowTime != readTime) {
      throw CloudError::documents(QStringLiteral("aborted"),
                                  QStringLiteral("The document changed during the transaction: ") + guard.path);
    }
  }

  const Timestamp commitTime = nextCommitTime();
  // The state of every written document before and after the whole batch, in first-write order.
  // Each is taken or made once and then read in place: a batch of hundreds of documents is not
  // copied again at every step.
  std::vector<QString> order;
  QHash<QString, std::optional<Stored>> after;
  QHash<QString, std::optional<Stored>> before;
  for (const DocumentWrite &write : writes) {
    if (!after.contains(write.path)) {
      order.push_back(write.path);
      before.emplace(write.path, lookup(write.path));
    }
    // A path's first write starts from the stored document, a later one from the earlier's result.
    const auto earlier = after.constFind(write.path);
    const std::optional<Stored> &old = earlier != after.cend() ? *earlier : *before.constFind(write.path);
    std::optional<Json> next = document_transforms::apply(write, old ? &old->data : nullptr, commitTime);
    std::optional<Stored> state;
    if (next) {
      state =
          Stored{std::move(*next), old ? old->created : commitTime.microsSinceEpoch(), commitTime.microsSinceEpoch()};
    }
    after.emplace(write.path, std::move(state));
  }
  // Each document is judged once, from its state before the batch to its state after it, as
  // the online service does; a condition may look at the other documents of the batch as they
  // will be once it has committed, so a counter and the mark that moves it go together.
  using Op = RuleRequest::Operation;
  const auto operationOn = [&](const QString &path) {
    return !*after.constFind(path) ? Op::remove : (*before.constFind(path) ? Op::update : Op::create);
  };
  if (!operatorCommit_) {
    const StoredReader stored = storedReader();
    const StoredReader afterBatch = [&after, &stored](const QString &path) -> std::optional<Json> {
      const auto found = after.constFind(path);
      if (found != after.cend()) return *found ? std::optional<Json>((*found)->data) : std::nullopt;
      return stored(path);
    };
    std::vector<std::pair<QString, RuleRequest::Operation>> allowed;
    for (const QString &path : order) {
      std::optional<Stored> &old = before[path];
      const std::optional<Stored> &next = *after.constFind(path);
      const Op operation = operationOn(path);
      // The stored document is the rules' alone from here: only whether it existed is read later.
      RuleRequest request{.operation = operation,
                          .uid = db_->signedInUid,
                          .anonymous = db_->signedInAnonymously,
                          .emailVerified = db_->signedInVerified,
                          .path = path,
                          .oldData = old ? std::optional<Json>(std::move(old->data)) : std::nullopt,
                          .newData = next ? std::optional<Json>(next->data) : std::nullopt};
      request.readAfter = afterBatch;
      request.time = commitTime;
      checkRule(std::move(request), stored);
      allowed.emplace_back(path, operation);
    }
    CloudRules::noteAllowedCommit(allowed);
  }
  // No document grows past the online service's limit here either: a write that works on this
  // machine works online too.
  for (const QString &path : order) {
    if (const std::optional<Stored> &state = *after.constFind(path))
      document_size::requireWithinLimit(path, state->data);
  }

  storeWrites(order, after);

  std::vector<QString> changed;
  for (const QString &path : order) {
    std::optional<Stored> &state = after[path];
    const QString parent = cloud_ids::parentOf(path);
    const QString id = cloud_ids::lastSegment(path);
    if (const auto pending = loading_.value(parent)) pending->since[id] = state;
    auto collection = mirror_.find(parent);
    if (collection != mirror_.end()) {
      const auto kept = collection->find(id);
      keepIndexesCurrent(parent, id, kept != collection->end() ? &kept->second : nullptr, state ? &*state : nullptr);
      if (state) {
        (*collection)[id] = std::move(*state);  // the batch's state is not read again
      } else {
        collection->erase(id);
      }
    }
    if (state || before.constFind(path)->has_value()) changed.push_back(path);
  }
  listeners_.afterCommit(changed);
}

void EmbeddedDocuments::commitAsOperator(const std::vector<DocumentWrite> &writes) {
  operatorCommit_ = true;
  try {
    commitNow(writes, {});
  } catch (...) {
    operatorCommit_ = false;
    throw;
  }
  operatorCommit_ = false;
}

QCoro::Task<DocumentSnapshot> EmbeddedDocuments::read(QString path) { co_return readNow(path); }

QCoro::Task<QuerySnapshot> EmbeddedDocuments::runQuery(QueryDefinition query) {
  // Kept alive while the parse runs, whatever happens to the app that holds the store.
  const std::shared_ptr<Documents> self = shared_from_this();
  checkOpen();
  query_engine::validate(query);
  checkQuery(query, *db_, storedReader());
  if (query.allDescendants) {
    // Rows of several collections: parsed for this query only, as they were when it ran.
    const QFuture<ParsedDocuments> parsing = QtConcurrent::run(&parseRows, groupRows(query.collectionId));
    const ParsedDocuments rows = co_await parsing;
    logUnreadable(rows.unreadable);
    co_return groupAnswer(query, rows);
  }
  co_await loadCollectionOffThread(query.collectionPath);
  co_return collectionAnswer(query, loadedCollection(query.collectionPath));
}

QCoro::Task<> EmbeddedDocuments::commit(std::vector<DocumentWrite> writes,
                                        std::vector<WritePrecondition> preconditions) {
  // The stamps of the marked collections written, which the rules ask of every such write, as
  // the online client makes them.
  std::vector<QString> paths;
  for (const DocumentWrite &write : writes) paths.push_back(write.path);
  for (DocumentWrite &stamp : change_marks::stamps(CloudRules::installed().changeMarkedCollections(), paths))
    writes.push_back(std::move(stamp));
  commitNow(writes, preconditions);
  co_return;
}

ListenerRegistration EmbeddedDocuments::listenDocument(QString path, QObject *context, DocumentCallback onNext,
                                                       ErrorCallback onError) {
  return listeners_.addDocument(path, context, std::move(onNext), std::move(onError));
}

ListenerRegistration EmbeddedDocuments::listenQuery(QueryDefinition query, QObject *context, QueryCallback onNext,
                                                    ErrorCallback onError) {
  return listeners_.addQuery(query, context, std::move(onNext), std::move(onError));
}
