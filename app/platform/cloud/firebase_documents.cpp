#include "platform/cloud/firebase_documents.h"

#include <QSet>
#include <QUrlQuery>

#include "platform/cloud/change_marks.h"
#include "platform/cloud/cloud_ids.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/firebase_auth.h"
#include "platform/cloud/firebase_transport.h"
#include "platform/cloud/firestore_requests.h"
#include "platform/core/http_client.h"
#include "platform/core/json.h"

namespace {
const QString kService = QStringLiteral("documents");
const QByteArray kPost = "POST";
const QByteArray kGet = "GET";

// A query of one collection that the installed rules mark (a collection group has no mark).
std::optional<QString> markOf(const QueryDefinition &query) {
  if (query.allDescendants) return std::nullopt;
  return change_marks::markOf(CloudRules::installed().changeMarkedCollections(), query.collectionPath);
}

CloudError aborted(const QString &path) {
  return CloudError::documents(QStringLiteral("aborted"),
                               QStringLiteral("The document changed during the transaction: ") + path);
}
}  // namespace

FirebaseDocuments::FirebaseDocuments(FirebaseEndpoints endpoints, std::shared_ptr<FirebaseAuth> auth)
    : endpoints_(std::move(endpoints)),
      auth_(std::move(auth)),
      listeners_([this](QString path) { return read(std::move(path)); },
                 [this](QueryDefinition q) { return runQuery(std::move(q)); }, markOf, endpoints_.pollIntervalMs,
                 endpoints_.pollMaxIntervalMs) {}

QCoro::Task<HttpResponse> FirebaseDocuments::request(QByteArray method, QUrl url, Json body, cloud_retry::Call retry) {
  if (!endpoints_.problem.isEmpty()) throw CloudError::documents(QStringLiteral("unavailable"), endpoints_.problem);
  OnlineCall call;
  call.build = [method = std::move(method), url = std::move(url),
                payload = body.is_null() ? QByteArray() : json::dump(body)](const QString &token) {
    OnlineRequest request{method, url, payload, payload.isNull() ? QByteArray() : QByteArray("application/json"), {}};
    if (!token.isEmpty()) request.headers.append({"Authorization", "Bearer " + token.toUtf8()});
    return request;
  };
  call.retry = retry;
  call.deadlineMs = endpoints_.timeoutMs;
  call.session = auth_;
  co_return co_await firebase_transport::send(std::move(call));
}

QCoro::Task<DocumentSnapshot> FirebaseDocuments::readIn(QString path, QString transaction) {
  const auto self = shared_from_this();
  QUrl url = endpoints_.documents(path);
  if (!transaction.isEmpty()) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("transaction"), QString::fromLatin1(QUrl::toPercentEncoding(transaction)));
    url.setQuery(query);
  }
  Json none;
  const HttpResponse response = co_await request(kGet, url, std::move(none));
  if (response.status == 404 && !response.timedOut) {
    DocumentSnapshot missing;
    missing.path = path;
    missing.id = cloud_ids::lastSegment(path);
    co_return missing;
  }
  if (!response.ok()) throw firestore_requests::failure(kService, response, path);
  co_return firestore_requests::decodeDocument(response.json().value_or(Json::object()), endpoints_.documentsRoot());
}

QCoro::Task<DocumentSnapshot> FirebaseDocuments::read(QString path) { return readIn(std::move(path), QString()); }

QCoro::Task<QuerySnapshot> FirebaseDocuments::runQuery(QueryDefinition query) {
  const auto self = shared_from_this();
  const firestore_requests::EncodedQuery encoded = firestore_requests::encodeQuery(query, endpoints_.documentsRoot());
  const QUrl url = endpoints_.documents(encoded.parentPath + QString::fromLatin1(":runQuery"));
  const QString what = query.allDescendants ? QStringLiteral("every ") + query.collectionId : query.collectionPath;
  QuerySnapshot snapshot;
  snapshot.docs = co_await pages(url, encoded.body.value("structuredQuery", Json::object()), what);
  if (encoded.reverseResults) std::reverse(snapshot.docs.begin(), snapshot.docs.end());
  if (encoded.keepLast && snapshot.docs.size() > static_cast<size_t>(*encoded.keepLast)) {
    snapshot.docs.erase(snapshot.docs.begin(), snapshot.docs.end() - *encoded.keepLast);
  }
  co_return snapshot;
}

QCoro::Task<std::vector<DocumentSnapshot>> FirebaseDocuments::pages(QUrl url, Json structured, QString what) {
  const auto self = shared_from_this();
  const QString root = endpoints_.documentsRoot();
  // A query of no more than a page goes as it is; a longer one, a page after the other, each
  // after the last document of the one before, so no answer outgrows the size an answer may have.
  const std::optional<int> limit =
      structured.contains("limit") ? std::optional<int>(structured["limit"].get<int>()) : std::nullopt;
  int pageSize = kPageDocuments;
  if (limit && *limit <= kPageDocuments) {
    Json body{{"structuredQuery", structured}};
    const HttpResponse response = co_await request(kPost, url, std::move(body));
    if (!response.tooLarge) {
      if (!response.ok()) throw firestore_requests::failure(kService, response, what);
      co_return firestore_requests::decodeQueryAnswer(response, root, what);
    }
    // Large documents: the query's answer in pages of half of it.
    pageSize = std::max(1, *limit / 2);
  }
  structured = firestore_requests::inNameOrder(std::move(structured));
  std::vector<DocumentSnapshot> documents;
  for (;;) {
    const int wanted = limit ? std::min(pageSize, *limit - static_cast<int>(documents.size())) : pageSize;
    structured["limit"] = wanted;
    Json body{{"structuredQuery", structured}};
    const HttpResponse response = co_await request(kPost, url, std::move(body));
    // Large documents: the same page again in halves, down to one document, which always fits.
    if (response.tooLarge && pageSize > 1) {
      pageSize /= 2;
      continue;
    }
    if (!response.ok()) throw firestore_requests::failure(kService, response, what);
    Json last;
    std::vector<DocumentSnapshot> page = firestore_requests::decodeQueryAnswer(response, root, what, &last);
    const bool full = static_cast<int>(page.size()) == wanted;
    documents.insert(documents.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    if (!full || (limit && static_cast<int>(documents.size()) >= *limit)) co_return documents;
    structured = firestore_requests::after(std::move(structured), last);
  }
}

QCoro::Task<QString> FirebaseDocuments::guardReads(std::vector<WritePrecondition> guards) {
  if (guards.empty()) co_return QString();
  const QUrl beginUrl = endpoints_.documents(QString::fromLatin1(":beginTransaction"));
  Json empty = Json::object();
  const HttpResponse begun = co_await request(kPost, beginUrl, std::move(empty));
  if (!begun.ok()) throw firestore_requests::failure(kService, begun, QStringLiteral("transaction"));
  const QString transaction = json::string(begun.json().value_or(Json::object()), "transaction");
  for (const WritePrecondition &guard : guards) {
    const DocumentSnapshot now = co_await readIn(guard.path, transaction);
    if (now.updateTime != guard.updateTime) {
      Json rollback{{"transaction", json::toStd(transaction)}};
      const QUrl rollbackUrl = endpoints_.documents(QString::fromLatin1(":rollback"));
      co_await request(kPost, rollbackUrl, std::move(rollback));
      throw aborted(guard.path);
    }
  }
  co_return transaction;
}

QCoro::Task<> FirebaseDocuments::commit(std::vector<DocumentWrite> writes,
                                        std::vector<WritePrecondition> preconditions) {
  const auto self = shared_from_this();
  const QString root = endpoints_.documentsRoot();
  // Every write is encoded before anything is sent, so a bad one leaves the store untouched.
  std::vector<WritePrecondition> readOnly;
  QSet<QString> guarded;
  Json encoded = Json::array();
  std::vector<QString> paths;
  for (const DocumentWrite &write : writes) {
    std::optional<WritePrecondition> guard;
    if (!guarded.contains(write.path)) {
      for (const WritePrecondition &p : preconditions) {
        if (p.path != write.path) continue;
        guarded.insert(write.path);
        // An update of a document read as missing asks for it to exist, as any update does.
        if (p.updateTime || write.kind != DocumentWrite::Kind::update) guard = p;
      }
    }
    encoded.push_back(firestore_requests::encodeWrite(write, root, guard));
    paths.push_back(write.path);
  }
  for (const WritePrecondition &p : preconditions) {
    if (!guarded.contains(p.path)) readOnly.push_back(p);
  }
  if (encoded.empty() && readOnly.empty()) co_return;
  for (const Json &mark : markWrites(paths)) encoded.push_back(mark);

  const QString transaction = co_await guardReads(readOnly);
  Json body{{"writes", encoded}};
  if (!transaction.isEmpty()) body["transaction"] = json::toStd(transaction);
  const QUrl commitUrl = endpoints_.documents(QString::fromLatin1(":commit"));
  // A plain commit the service refused as busy, over quota or lost to a concurrent commit applied
  // nothing and is sent again; one inside a transaction fails, and its runner starts it over.
  cloud_retry::Call retry{cloud_retry::Repeatable::ifNotApplied, transaction.isEmpty()};
  const HttpResponse response = co_await request(kPost, commitUrl, std::move(body), retry);
  if (!response.ok()) {
    CloudError error = firestore_requests::failure(kService, response, paths.empty() ? QString() : paths.front());
    // A guard that no longer holds means another commit came first: the transaction retries.
    const bool conflict =
        error.code() == QLatin1String("failed-precondition") || error.code() == QLatin1String("already-exists");
    if (!preconditions.empty() && conflict) throw aborted(paths.empty() ? QString() : paths.front());
    throw error;
  }
  co_await listeners_.afterCommit(std::move(paths));
}

std::vector<Json> FirebaseDocuments::markWrites(const std::vector<QString> &paths) const {
  // Only an account may stamp a mark: a commit made signed out changes no mark, and its change
  // shows in a live list at the list's next whole read.
  std::vector<Json> writes;
  if (!auth_->currentUser()) return writes;
  QSet<QString> marks;
  for (const QString &path : paths) {
    const std::optional<QString> mark =
        change_marks::markOf(CloudRules::installed().changeMarkedCollections(), cloud_ids::parentOf(path));
    if (!mark || marks.contains(*mark)) continue;
    marks.insert(*mark);
    DocumentWrite stamp;
    stamp.path = *mark;
    stamp.data = Json{{json::toStd(change_marks::kField), FieldValue::serverTimestamp()}};
    writes.push_back(firestore_requests::encodeWrite(stamp, endpoints_.documentsRoot(), std::nullopt));
  }
  return writes;
}

ListenerRegistration FirebaseDocuments::listenDocument(QString path, QObject *context, DocumentCallback onNext,
                                                       ErrorCallback onError) {
  return listeners_.addDocument(path, context, std::move(onNext), std::move(onError));
}

ListenerRegistration FirebaseDocuments::listenQuery(QueryDefinition query, QObject *context, QueryCallback onNext,
                                                    ErrorCallback onError) {
  return listeners_.addQuery(query, context, std::move(onNext), std::move(onError));
}
