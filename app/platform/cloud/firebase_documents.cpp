#include "platform/cloud/firebase_documents.h"

#include <QElapsedTimer>
#include <QSet>
#include <QUrlQuery>

#include "platform/cloud/change_marks.h"
#include "platform/cloud/cloud_ids.h"
#include "platform/cloud/cloud_log.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/commit_outcome.h"
#include "platform/cloud/commit_receipts.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/firebase_auth.h"
#include "platform/cloud/firebase_transport.h"
#include "platform/cloud/firestore_requests.h"
#include "platform/cloud/online_answer.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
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

CloudError outcomeUnknown(const QString &path) {
  return CloudError::documents(
      QStringLiteral("outcome-unknown"),
      QStringLiteral("The cloud's answer to a commit was lost; it may have been applied: ") + path);
}

// A commit's answer, when it is the service's: every write has its result, and the commit its time.
bool wholeCommitAnswer(const HttpResponse &answer, size_t writes) {
  const std::optional<Json> body = online_answer::object(answer);
  if (!body) return false;
  const Json results = body->value("writeResults", Json());
  const bool resultsWhole =
      writes == 0 ? (results.is_null() || results.is_array()) : results.is_array() && results.size() == writes;
  return resultsWhole && body->value("commitTime", Json()).is_string();
}
}  // namespace

FirebaseDocuments::FirebaseDocuments(FirebaseEndpoints endpoints, std::shared_ptr<FirebaseAuth> auth)
    : endpoints_(std::move(endpoints)),
      auth_(std::move(auth)),
      listeners_([this](QString path) { return read(std::move(path)); },
                 [this](QueryDefinition q) { return runQuery(std::move(q)); }, markOf, endpoints_.pollIntervalMs,
                 endpoints_.pollMaxIntervalMs) {}

QCoro::Task<OnlineAnswer> FirebaseDocuments::request(QByteArray method, QUrl url, Json body, cloud_retry::Call retry,
                                                     std::optional<int> deadlineMs) {
  if (!endpoints_.problem.isEmpty()) throw CloudError::documents(QStringLiteral("unavailable"), endpoints_.problem);
  OnlineCall call;
  call.build = [method = std::move(method), url = std::move(url),
                payload = body.is_null() ? QByteArray() : json::dump(body)](const QString &token) {
    OnlineRequest request{method, url, payload, payload.isNull() ? QByteArray() : QByteArray("application/json"), {}};
    if (!token.isEmpty()) request.headers.append({"Authorization", "Bearer " + token.toUtf8()});
    return request;
  };
  call.retry = retry;
  call.deadlineMs = deadlineMs.value_or(endpoints_.timeoutMs);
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
  const OnlineAnswer response = co_await request(kGet, url, std::move(none));
  // Missing only when the service says so: a page of another server's is no answer about it.
  if (response.status == 404 && response.error.isEmpty() && !online_answer::isForeign(response)) {
    DocumentSnapshot missing;
    missing.path = path;
    missing.id = cloud_ids::lastSegment(path);
    co_return missing;
  }
  if (!response.ok()) throw firestore_requests::failure(kService, response, path);
  const std::optional<Json> answer = online_answer::object(response);
  std::optional<DocumentSnapshot> document =
      answer ? firestore_requests::namedDocument(*answer, endpoints_.documentsRoot(), path) : std::nullopt;
  if (!document) throw online_answer::foreign(kService, response, path);
  co_return std::move(*document);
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
    const OnlineAnswer response = co_await request(kPost, url, std::move(body));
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
    const OnlineAnswer response = co_await request(kPost, url, std::move(body));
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
  const OnlineAnswer begun = co_await request(kPost, beginUrl, std::move(empty));
  if (!begun.ok()) throw firestore_requests::failure(kService, begun, QStringLiteral("transaction"));
  const QString transaction = json::string(online_answer::object(begun).value_or(Json::object()), "transaction");
  if (transaction.isEmpty()) throw online_answer::foreign(kService, begun, QStringLiteral("transaction"));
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
  QElapsedTimer elapsed;
  elapsed.start();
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
  // The stamps of the marked collections written, which the rules ask of every such write.
  for (const DocumentWrite &stamp : change_marks::stamps(CloudRules::installed().changeMarkedCollections(), paths))
    encoded.push_back(firestore_requests::encodeWrite(stamp, root, std::nullopt));
  // A signed-in account's commit carries its receipt: sent again, it cannot be applied twice, and
  // whether it landed can be learnt (commit_receipts.h). A commit made signed out has none, and
  // is sent again only where the service applied nothing.
  const std::optional<CloudUser> user = auth_->currentUser();
  const QString receipt = user && !user->uid.isEmpty() ? commit_receipts::fresh(user->uid) : QString();
  if (!receipt.isEmpty()) {
    encoded.push_back(firestore_requests::encodeWrite(commit_receipts::write(receipt, false), root,
                                                      WritePrecondition{receipt, std::nullopt}));
  }
  const size_t sentWrites = encoded.size();
  const QString what = paths.empty() ? QStringLiteral("a transaction's reads") : paths.front();

  const QString transaction = co_await guardReads(readOnly);
  Json body{{"writes", encoded}};
  if (!transaction.isEmpty()) body["transaction"] = json::toStd(transaction);
  const QUrl commitUrl = endpoints_.documents(QString::fromLatin1(":commit"));
  // A plain commit lost to a concurrent one applied nothing and is sent again; one inside a
  // transaction fails, and its runner starts it over.
  const cloud_retry::Call retry{
      receipt.isEmpty() ? cloud_retry::Repeatable::ifNotApplied : cloud_retry::Repeatable::safely,
      transaction.isEmpty()};
  const int left = std::max(1, static_cast<int>(endpoints_.timeoutMs - elapsed.elapsed()));
  const OnlineAnswer answer = co_await request(kPost, commitUrl, std::move(body), retry, left);
  if (answer.ok() && !wholeCommitAnswer(answer, sentWrites)) throw online_answer::foreign(kService, answer, what);
  if (!answer.ok()) {
    const bool unknown = answer.attempts > 0 && cloud_retry::outcomeUnknown(answer);
    // Sent more than once, or with its answer lost: the receipt tells whether it landed.
    Landing landing = Landing::notApplied;
    if (!receipt.isEmpty() && (unknown || answer.attempts > 1)) {
      // Learnt before the caller's deadline while enough of it is left; otherwise after it.
      const int settling = static_cast<int>(endpoints_.timeoutMs - elapsed.elapsed());
      landing = settling >= endpoints_.timeoutMs / 4 ? co_await fence(receipt, settling) : Landing::unknown;
    } else if (unknown) {
      landing = Landing::unknown;
    }
    if (landing == Landing::unknown) {
      // The caller reads that it may have been saved; the client goes on learning whether it was.
      if (!receipt.isEmpty())
        runDetached(learnLater(std::static_pointer_cast<FirebaseDocuments>(self), receipt, paths));
      throw outcomeUnknown(what);
    }
    if (landing == Landing::notApplied) {
      CloudError error = firestore_requests::failure(kService, answer, what);
      // A guard that no longer holds means another commit came first: the transaction retries.
      const bool conflict =
          error.code() == QLatin1String("failed-precondition") || error.code() == QLatin1String("already-exists");
      if (!preconditions.empty() && conflict) throw aborted(what);
      throw error;
    }
  }
  co_await listeners_.afterCommit(std::move(paths));
}

QCoro::Task<FirebaseDocuments::Landing> FirebaseDocuments::fence(QString receipt, int deadlineMs) {
  const auto self = shared_from_this();
  QElapsedTimer elapsed;
  elapsed.start();
  // The receipt alone, marked as the fence's. Created, the commit can never land any more.
  const QString root = endpoints_.documentsRoot();
  Json body{{"writes", Json::array({firestore_requests::encodeWrite(commit_receipts::write(receipt, true), root,
                                                                    WritePrecondition{receipt, std::nullopt})})}};
  const QUrl commitUrl = endpoints_.documents(QString::fromLatin1(":commit"));
  const OnlineAnswer fenced =
      co_await request(kPost, commitUrl, std::move(body), {cloud_retry::Repeatable::safely, true}, deadlineMs);
  if (fenced.ok() && wholeCommitAnswer(fenced, 1)) co_return Landing::notApplied;
  // The receipt was there already, or the fence's own answer was lost: who made it says.
  const int left = static_cast<int>(deadlineMs - elapsed.elapsed());
  if (left <= 0) co_return Landing::unknown;
  try {
    QUrl url = endpoints_.documents(receipt);
    Json none;
    const OnlineAnswer read = co_await request(kGet, url, std::move(none), {}, left);
    if (read.status == 404 && read.error.isEmpty() && !online_answer::isForeign(read)) co_return Landing::unknown;
    const std::optional<Json> answer = online_answer::object(read);
    const std::optional<DocumentSnapshot> found =
        read.ok() && answer ? firestore_requests::namedDocument(*answer, root, receipt) : std::nullopt;
    if (!found) co_return Landing::unknown;
    co_return commit_receipts::madeByFence(found->data) ? Landing::notApplied : Landing::applied;
  } catch (const CloudError &error) {
    qCDebug(lcPlatformCloud).noquote() << "FirebaseDocuments.fence error:" << error.text();
  }
  co_return Landing::unknown;
}

QCoro::Task<> FirebaseDocuments::learnLater(std::shared_ptr<FirebaseDocuments> self, QString receipt,
                                            std::vector<QString> paths) {
  const WorkUnderWay::Counted counted(firebase_transport::calls());
  for (int round = 1; round <= cloud_retry::kMostAttempts; ++round) {
    co_await Clock::sleep(cloud_retry::waitBeforeRepeatMs(round));
    const Landing landing = co_await self->fence(receipt, self->endpoints_.timeoutMs);
    if (landing == Landing::unknown) continue;
    const bool saved = landing == Landing::applied;
    qCInfo(lcPlatformCloud).noquote() << QStringLiteral("FirebaseDocuments.commit: a commit whose answer was lost %1")
                                             .arg(saved ? QStringLiteral("was applied")
                                                        : QStringLiteral("was not applied"));
    if (saved) co_await self->listeners_.afterCommit(std::move(paths));
    commit_outcome::learned(saved);
    co_return;
  }
  qCWarning(lcPlatformCloud).noquote()
      << "FirebaseDocuments.commit error: whether a commit whose answer was lost was applied is still unknown";
}

ListenerRegistration FirebaseDocuments::listenDocument(QString path, QObject *context, DocumentCallback onNext,
                                                       ErrorCallback onError) {
  return listeners_.addDocument(path, context, std::move(onNext), std::move(onError));
}

ListenerRegistration FirebaseDocuments::listenQuery(QueryDefinition query, QObject *context, QueryCallback onNext,
                                                    ErrorCallback onError) {
  return listeners_.addQuery(query, context, std::move(onNext), std::move(onError));
}
