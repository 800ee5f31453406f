#include "platform/cloud/embedded_documents.h"

#include <QVariant>

#include "platform/cloud/cloud_ids.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/document_transforms.h"
#include "platform/cloud/query_engine.h"
#include "platform/log.h"

namespace {
const QString kDocumentsService = QStringLiteral("documents");


std::optional<Json> parseData(const QString &path, const QString &text) {
  auto parsed = json::parse(text.toUtf8());
  if (!parsed || !parsed->is_object()) {
    logging::error(QStringLiteral("EmbeddedDocuments"), QStringLiteral("read"), QStringLiteral("unreadable document ") + path);
    return std::nullopt;
  }
  return parsed;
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

void checkRule(RuleRequest request) {
  request.resource = RuleRequest::Resource::document;
  if (!CloudRules::allows(request)) {
    throw CloudError::documents(QStringLiteral("permission-denied"),
                                QStringLiteral("Missing or insufficient permissions for ") + request.path);
  }
}
}  // namespace

EmbeddedDocuments::EmbeddedDocuments(std::shared_ptr<EmbeddedDatabase> database)
    : db_(std::move(database)),
      listeners_([this](const QString &path) { return readNow(path); }, [this](const QueryDefinition &q) { return queryNow(q); }) {
  if (db_->isOpen()) {
    QSqlQuery last = db_->run(kDocumentsService, QStringLiteral("SELECT MAX(update_time) FROM documents"));
    if (last.next()) lastCommitMicros_ = last.value(0).toLongLong();
  }
}

void EmbeddedDocuments::checkOpen() const {
  if (!db_->isOpen()) {
    throw CloudError::documents(QStringLiteral("unavailable"), QStringLiteral("The local store could not open: ") + db_->openError());
  }
}

std::optional<EmbeddedDocuments::Stored> EmbeddedDocuments::lookup(const QString &path) {
  auto collection = mirror_.find(cloud_ids::parentOf(path));
  if (collection != mirror_.end()) {
    auto it = collection->find(cloud_ids::lastSegment(path));
    if (it == collection->end()) return std::nullopt;
    return it->second;
  }
  QSqlQuery row = db_->run(kDocumentsService, QStringLiteral("SELECT data, create_time, update_time FROM documents WHERE path = ?"), {path});
  if (!row.next()) return std::nullopt;
  auto data = parseData(path, row.value(0).toString());
  if (!data) return std::nullopt;
  return Stored{std::move(*data), row.value(1).toLongLong(), row.value(2).toLongLong()};
}

EmbeddedDocuments::Collection &EmbeddedDocuments::loadedCollection(const QString &collectionPath) {
  auto found = mirror_.find(collectionPath);
  if (found != mirror_.end()) return *found;
  Collection collection;
  QSqlQuery rows = db_->run(kDocumentsService,
                            QStringLiteral("SELECT doc_id, data, create_time, update_time FROM documents WHERE collection_path = ?"),
                            {collectionPath});
  while (rows.next()) {
    const QString id = rows.value(0).toString();
    auto data = parseData(collectionPath + QLatin1Char('/') + id, rows.value(1).toString());
    if (data) collection.emplace(id, Stored{std::move(*data), rows.value(2).toLongLong(), rows.value(3).toLongLong()});
  }
  return *mirror_.insert(collectionPath, std::move(collection));
}

std::vector<std::pair<QString, EmbeddedDocuments::Stored>> EmbeddedDocuments::groupRows(const QString &collectionId) {
  std::vector<std::pair<QString, Stored>> result;
  QSqlQuery rows = db_->run(kDocumentsService, QStringLiteral("SELECT path, data, create_time, update_time FROM documents WHERE collection_id = ?"),
                            {collectionId});
  while (rows.next()) {
    const QString path = rows.value(0).toString();
    auto data = parseData(path, rows.value(1).toString());
    if (data) result.emplace_back(path, Stored{std::move(*data), rows.value(2).toLongLong(), rows.value(3).toLongLong()});
  }
  return result;
}

Timestamp EmbeddedDocuments::nextCommitTime() {
  // Strictly increasing, so that an update time tells two writes apart for transactions.
  lastCommitMicros_ = std::max(Timestamp::now().microsSinceEpoch(), lastCommitMicros_ + 1);
  return Timestamp::fromMicros(lastCommitMicros_);
}

DocumentSnapshot EmbeddedDocuments::readNow(const QString &path) {
  checkOpen();
  const std::optional<Stored> stored = lookup(path);
  checkRule({.operation = RuleRequest::Operation::get,
             .uid = db_->signedInUid,
             .path = path,
             .oldData = stored ? std::optional<Json>(stored->data) : std::nullopt});
  return makeSnapshot(path, stored ? &stored->data : nullptr, stored ? stored->updated : 0);
}

QuerySnapshot EmbeddedDocuments::queryNow(const QueryDefinition &query) {
  checkOpen();
  query_engine::validate(query);
  QuerySnapshot snapshot;
  std::vector<query_engine::Candidate> candidates;
  auto collect = [&](const std::vector<size_t> &order, auto pathOf, auto storedOf) {
    for (size_t index : order) {
      const QString path = pathOf(index);
      const Stored &stored = storedOf(index);
      checkRule({.operation = RuleRequest::Operation::list, .uid = db_->signedInUid, .path = path, .oldData = stored.data});
      snapshot.docs.push_back(makeSnapshot(path, &stored.data, stored.updated));
    }
  };
  if (query.allDescendants) {
    const auto rows = groupRows(query.collectionId);
    candidates.reserve(rows.size());
    for (const auto &[path, stored] : rows) candidates.push_back({&path, &stored.data});
    collect(
        query_engine::run(query, candidates), [&](size_t i) { return rows[i].first; }, [&](size_t i) -> const Stored & { return rows[i].second; });
  } else {
    const Collection &collection = loadedCollection(query.collectionPath);
    std::vector<const std::pair<const QString, Stored> *> entries;
    entries.reserve(collection.size());
    candidates.reserve(collection.size());
    for (const auto &entry : collection) {
      entries.push_back(&entry);
      candidates.push_back({&entry.first, &entry.second.data});
    }
    collect(
        query_engine::run(query, candidates), [&](size_t i) { return query.collectionPath + QLatin1Char('/') + entries[i]->first; },
        [&](size_t i) -> const Stored & { return entries[i]->second; });
  }
  return snapshot;
}

void EmbeddedDocuments::commitNow(const std::vector<DocumentWrite> &writes, const std::vector<WritePrecondition> &preconditions) {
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
      throw CloudError::documents(QStringLiteral("aborted"), QStringLiteral("The document changed during the transaction: ") + guard.path);
    }
  }

  const Timestamp commitTime = nextCommitTime();
  // The state of every written document after the whole batch, in first-write order.
  std::vector<QString> order;
  QHash<QString, std::optional<Stored>> after;
  QHash<QString, bool> existedBefore;
  for (const DocumentWrite &write : writes) {
    if (!after.contains(write.path)) {
      order.push_back(write.path);
      after.insert(write.path, lookup(write.path));
      existedBefore.insert(write.path, after.value(write.path).has_value());
    }
    const std::optional<Stored> old = after.value(write.path);
    std::optional<Json> next = document_transforms::apply(write, old ? std::optional<Json>(old->data) : std::nullopt, commitTime);
    using Op = RuleRequest::Operation;
    checkRule({.operation = !next ? Op::remove : (old ? Op::update : Op::create),
               .uid = db_->signedInUid,
               .path = write.path,
               .oldData = old ? std::optional<Json>(old->data) : std::nullopt,
               .newData = next});
    if (next) {
      after.insert(write.path, Stored{std::move(*next), old ? old->created : commitTime.microsSinceEpoch(), commitTime.microsSinceEpoch()});
    } else {
      after.insert(write.path, std::nullopt);
    }
  }

  db_->begin(kDocumentsService);
  try {
    for (const QString &path : order) {
      const std::optional<Stored> &state = after[path];
      if (state) {
        db_->run(kDocumentsService,
                 QStringLiteral("INSERT OR REPLACE INTO documents (path, collection_path, collection_id, doc_id, data, create_time,"
                                " update_time) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {path, cloud_ids::parentOf(path), cloud_ids::lastSegment(cloud_ids::parentOf(path)), cloud_ids::lastSegment(path), json::dumpText(state->data), state->created, state->updated});
      } else {
        db_->run(kDocumentsService, QStringLiteral("DELETE FROM documents WHERE path = ?"), {path});
      }
    }
    db_->commit(kDocumentsService);
  } catch (const CloudError &) {
    db_->rollback();
    throw;
  }

  std::vector<QString> changed;
  for (const QString &path : order) {
    const std::optional<Stored> &state = after[path];
    auto collection = mirror_.find(cloud_ids::parentOf(path));
    if (collection != mirror_.end()) {
      if (state) {
        (*collection)[cloud_ids::lastSegment(path)] = *state;
      } else {
        collection->erase(cloud_ids::lastSegment(path));
      }
    }
    if (state || existedBefore.value(path)) changed.push_back(path);
  }
  listeners_.afterCommit(changed);
}

QCoro::Task<DocumentSnapshot> EmbeddedDocuments::read(QString path) { co_return readNow(path); }

QCoro::Task<QuerySnapshot> EmbeddedDocuments::runQuery(QueryDefinition query) { co_return queryNow(query); }

QCoro::Task<> EmbeddedDocuments::commit(std::vector<DocumentWrite> writes, std::vector<WritePrecondition> preconditions) {
  commitNow(writes, preconditions);
  co_return;
}

ListenerRegistration EmbeddedDocuments::listenDocument(QString path, QObject *context, DocumentCallback onNext, ErrorCallback onError) {
  return listeners_.addDocument(path, context, std::move(onNext), std::move(onError));
}

ListenerRegistration EmbeddedDocuments::listenQuery(QueryDefinition query, QObject *context, QueryCallback onNext, ErrorCallback onError) {
  return listeners_.addQuery(query, context, std::move(onNext), std::move(onError));
}
