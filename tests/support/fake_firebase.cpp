#include "fake_firebase.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>

#include "fake_firestore_decoding.h"
#include "fake_service_answers.h"
#include "platform/core/clock.h"
#include "platform/cloud/auth_input.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/embedded_database.h"
#include "platform/cloud/embedded_documents.h"
#include "platform/cloud/firestore_requests.h"
#include "platform/cloud/firestore_values.h"
#include "platform/cloud/query_index.h"
#include "platform/core/folders.h"
#include "platform/core/loopback_http_server.h"
#include "platform/core/random.h"

namespace {

using Request = LoopbackHttpServer::Request;
using Response = LoopbackHttpServer::Response;

constexpr qint64 kRecentSignInMs = 5 * 60 * 1000;
constexpr qint64 kTokenLifetimeMs = 60 * 60 * 1000;

QString randomText(int length) {
  return secure_random::code(length, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"));
}

Response jsonAnswer(const Json &body, int status = 200) { return fake_answers::json(body, status); }

// The services' error shape: {"error": {"code", "message", "status"}}.
Response errorAnswer(int status, const QString &message, const char *statusName = nullptr) {
  return fake_answers::error(status, message, statusName ? QString::fromLatin1(statusName) : QString());
}

// A refusal of the document service; a refused runQuery answers in its streaming form.
Response cloudErrorAnswer(const CloudError &e, bool streaming = false) {
  struct Row {
    const char *code;
    int status;
    const char *name;
  };
  static const Row rows[] = {
      {"permission-denied", 403, "PERMISSION_DENIED"},
      {"not-found", 404, "NOT_FOUND"},
      {"aborted", 409, "ABORTED"},
      {"invalid-argument", 400, "INVALID_ARGUMENT"},
      {"resource-exhausted", 429, "RESOURCE_EXHAUSTED"},
      {"already-exists", 409, "ALREADY_EXISTS"},
      {"failed-precondition", 400, "FAILED_PRECONDITION"},
  };
  for (const Row &row : rows) {
    if (e.code() != QLatin1String(row.code)) continue;
    const QString name = QString::fromLatin1(row.name);
    return streaming ? fake_answers::streamError(row.status, e.message(), name)
                     : fake_answers::error(row.status, e.message(), name);
  }
  return streaming ? fake_answers::streamError(500, e.message()) : fake_answers::error(500, e.message());
}

struct Account {
  QString uid;
  QString email;
  QString password;
  QString displayName;
  QString photoUrl;
  bool verified = false;
  qint64 signedInAtMs = 0;
  QString verifyCode;
  bool anonymous = false;
};

struct StoredObject {
  QByteArray bytes;
  QString contentType;
  QString token;
};

struct UploadSession {
  QString name;
  QString contentType;
  qint64 size = 0;
  QByteArray received;
};

Json metadataJson(const QString &name, const StoredObject &object) {
  return Json{{"name", json::toStd(name)},
              {"bucket", FakeFirebase::kBucket},
              {"contentType", json::toStd(object.contentType)},
              {"size", std::to_string(object.bytes.size())},
              {"downloadTokens", json::toStd(object.token)}};
}

}  // namespace

struct FakeFirebase::Impl {
  QTemporaryDir dir;
  std::shared_ptr<EmbeddedDatabase> database;
  std::shared_ptr<EmbeddedDocuments> documents;
  LoopbackHttpServer server;
  QHash<QString, Account> accounts;                 // by uid
  QHash<QString, QPair<QString, qint64>> idTokens;  // token -> uid and when it was issued
  QHash<QString, QString> refreshTokens;
  // The id tokens issued while their account's address was verified: the claim a token carries
  // as of its issue, as the service's do, so a client sees it only with a token made after.
  QSet<QString> verifiedTokens;
  QHash<QString, StoredObject> objects;
  QHash<QString, UploadSession> uploads;
  int requests = 0;
  bool anonymousAccounts = true;
  // The refusals tests asked for, by kind of call: the HTTP status and wait of each one still due.
  QHash<int, QList<QPair<int, int>>> refusalsDue;
  QHash<int, FakeFirebase::LostAnswer> lostAnswersDue;
  QHash<int, int> pagesDue;
  QHash<int, int> cutTransfersDue;
  int brokenStreamsDue = 0;
  bool everyTokenRefused = false;
  bool interruptPart = false;
  QHash<QString, int> billed;  // by collection path
  fake_firestore::NonFiniteNumbers nonFinite;
  QSet<QString> finalizedUploads;  // sessions whose last part arrived
  const QString root = firestore_requests::documentsRoot(QString::fromLatin1(kProject));

  std::optional<Response> handle(const Request &request);
  Response answer(const Request &request);
  Response accountsCall(const QString &method, const Json &body);
  Response tokenCall(const Request &request);
  Response documentsCall(const Request &request, const QString &rest, const QString &uid, bool verified);
  Response storageCall(const Request &request, const QString &rest, const QString &uid, bool verified);

  static QString tokenOf(const Request &request, const char *scheme) {
    const QByteArray header = request.headers.value("authorization");
    const QByteArray prefix = QByteArray(scheme) + ' ';
    return header.startsWith(prefix) ? QString::fromUtf8(header.mid(prefix.size())) : QString();
  }
  QString uidOf(const Request &request, const char *scheme) const { return uidOfToken(tokenOf(request, scheme)); }
  bool verifiedOf(const Request &request, const char *scheme) const {
    const QString token = tokenOf(request, scheme);
    return !uidOfToken(token).isEmpty() && verifiedTokens.contains(token);
  }

  // A request that carries a token the service does not take (expired, revoked, unknown) is
  // refused as unauthenticated, never judged as signed out.
  bool carriesRefusedToken(const Request &request) const {
    return request.headers.contains("authorization") &&
           (everyTokenRefused || (uidOf(request, "Bearer").isEmpty() && uidOf(request, "Firebase").isEmpty()));
  }

  static Call callOf(const Request &request) {
    if (request.path.startsWith(QLatin1String("/identitytoolkit.googleapis.com/"))) return Call::accounts;
    if (request.path.startsWith(QLatin1String("/securetoken.googleapis.com/"))) return Call::tokenRenewal;
    if (request.path.startsWith(QLatin1String("/v0/"))) {
      return request.headers.value("x-goog-upload-command").startsWith("upload") ? Call::uploadPart : Call::storage;
    }
    if (request.method == "GET") return Call::documentRead;
    return request.path.endsWith(QLatin1String(":runQuery")) ? Call::query : Call::commit;
  }

  void bill(const QString &target, int documents) { billed[target] += std::max(1, documents); }

  // An id token is good for an hour of the app clock, as the service's are.
  QString uidOfToken(const QString &token) const {
    const auto found = idTokens.constFind(token);
    if (found == idTokens.constEnd() || Clock::nowMs() - found->second > kTokenLifetimeMs) return {};
    return found->first;
  }

  Json session(const Account &account) {
    const QString id = randomText(40);
    const QString refresh = randomText(40);
    idTokens.insert(id, {account.uid, Clock::nowMs()});
    if (account.verified) verifiedTokens.insert(id);
    refreshTokens.insert(refresh, account.uid);
    return Json{{"localId", json::toStd(account.uid)},
                {"email", json::toStd(account.email)},
                {"idToken", json::toStd(id)},
                {"refreshToken", json::toStd(refresh)},
                {"expiresIn", "3600"}};
  }

  Account *byEmail(const QString &email) {
    for (Account &a : accounts) {
      if (a.email == email) return &a;
    }
    return nullptr;
  }

  bool isAnonymous(const QString &uid) const {
    const auto found = accounts.constFind(uid);
    return found != accounts.constEnd() && found->anonymous;
  }

  Account *byToken(const Json &body) {
    const QString uid = uidOfToken(json::string(body, "idToken"));
    return accounts.contains(uid) ? &accounts[uid] : nullptr;
  }

  bool allowsFile(RuleRequest::Operation op, const QString &uid, bool verified, const QString &name,
                  const std::optional<Json> &newData) {
    RuleRequest request;
    request.resource = RuleRequest::Resource::file;
    request.operation = op;
    request.uid = uid;
    request.anonymous = isAnonymous(uid);
    request.emailVerified = verified;
    request.path = name;
    if (objects.contains(name)) {
      request.oldData =
          Json{{"contentType", json::toStd(objects[name].contentType)}, {"size", objects[name].bytes.size()}};
    }
    request.newData = newData;
    request.readStored = documents->storedReader();
    return CloudRules::allows(request);
  }
};

FakeFirebase::FakeFirebase() : impl_(std::make_unique<Impl>()) {
  impl_->database =
      std::make_shared<EmbeddedDatabase>(QDir(impl_->dir.path()).filePath(QStringLiteral("fake-cloud.sqlite")));
  impl_->documents = std::make_shared<EmbeddedDocuments>(impl_->database);
  impl_->server.setFallback(
      [impl = impl_.get()](const Request &request) -> std::optional<Response> { return impl->handle(request); });
  impl_->server.listen();
}

FakeFirebase::~FakeFirebase() = default;

QUrl FakeFirebase::url() const { return impl_->server.url(); }

void FakeFirebase::refuseAnonymousAccounts() { impl_->anonymousAccounts = false; }

int FakeFirebase::requestCount() const { return impl_->requests; }

CloudOptions FakeFirebase::options() const {
  CloudOptions options;
  options.backend = QStringLiteral("firebase");
  options.apiKey = QString::fromLatin1(kApiKey);
  options.projectId = QString::fromLatin1(kProject);
  options.storageBucket = QString::fromLatin1(kBucket);
  options.emulatorHost = url().toString();
  // The fake answers on this process's own event loop: a slow or loaded machine must not turn a
  // slow answer into a timeout the test did not ask for (a test of timeouts sets its own).
  options.requestTimeoutMs = 120000;
  return options;
}

void FakeFirebase::writeDirectly(const QString &path, const Json &data) { writeDirectly({{path, data}}); }

void FakeFirebase::writeDirectly(const std::vector<std::pair<QString, Json>> &documents) {
  std::vector<DocumentWrite> writes;
  for (const auto &[path, data] : documents) {
    DocumentWrite write;
    write.path = path;
    write.data = data;
    writes.push_back(std::move(write));
  }
  impl_->database->signedInUid.clear();
  impl_->database->signedInVerified = false;
  impl_->documents->commitNow(writes, {});
  impl_->nonFinite.noteApplied(writes);
}

void FakeFirebase::refuseNext(Call call, int httpStatus, int times, int retryAfterSeconds) {
  for (int i = 0; i < times; ++i) impl_->refusalsDue[static_cast<int>(call)].append({httpStatus, retryAfterSeconds});
}

void FakeFirebase::loseNextAnswer(Call call, LostAnswer how) {
  impl_->lostAnswersDue.insert(static_cast<int>(call), how);
}

void FakeFirebase::answerWithPageNext(Call call, int times) { impl_->pagesDue[static_cast<int>(call)] += times; }

void FakeFirebase::breakNextStreams(int times) { impl_->brokenStreamsDue += times; }

void FakeFirebase::cutNextTransfers(Call call, int times) { impl_->cutTransfersDue[static_cast<int>(call)] += times; }

void FakeFirebase::refuseIssuedIdTokens() { impl_->idTokens.clear(); }

void FakeFirebase::refuseEveryIdToken() { impl_->everyTokenRefused = true; }

void FakeFirebase::interruptNextUploadPart() { impl_->interruptPart = true; }

int FakeFirebase::billedReads() const {
  int total = 0;
  for (const int reads : impl_->billed) total += reads;
  return total;
}

QHash<QString, int> FakeFirebase::billedReadsByTarget() const { return impl_->billed; }

std::optional<Response> FakeFirebase::Impl::handle(const Request &request) {
  ++requests;
  const int call = static_cast<int>(callOf(request));
  if (QList<QPair<int, int>> &due = refusalsDue[call]; !due.isEmpty()) {
    const auto [status, wait] = due.takeFirst();
    Response refused = fake_answers::passingRefusal(status, callOf(request) == Call::query);
    if (wait > 0) refused.headers.append({"Retry-After", QByteArray::number(wait)});
    return refused;
  }
  if (pagesDue.value(call) > 0) {
    --pagesDue[call];
    return fake_answers::portalPage();
  }
  if (lostAnswersDue.value(call, LostAnswer::unavailable) == LostAnswer::neverArrives &&
      lostAnswersDue.contains(call)) {
    lostAnswersDue.remove(call);
    return std::nullopt;
  }
  Response answered = answer(request);
  if (callOf(request) == Call::query && brokenStreamsDue > 0 && answered.status == 200) {
    --brokenStreamsDue;
    Json stream = json::parse(answered.body).value_or(Json::array());
    stream.push_back(Json{
        {"error", {{"code", 503}, {"message", "The service is currently unavailable."}, {"status", "UNAVAILABLE"}}}});
    answered = fake_answers::json(stream);
  }
  if (cutTransfersDue.value(call) > 0) {
    --cutTransfersDue[call];
    answered.cutAfterBodyBytes = answered.body.size() / 2;
  }
  if (const auto lost = lostAnswersDue.constFind(call); lost != lostAnswersDue.constEnd()) {
    const LostAnswer how = *lost;
    lostAnswersDue.erase(lost);
    if (how == LostAnswer::neverAnswered) return std::nullopt;
    if (how == LostAnswer::unavailable) return fake_answers::passingRefusal(503, callOf(request) == Call::query);
    Response cut;
    cut.cutOff = true;
    return cut;
  }
  return answered;
}

Response FakeFirebase::Impl::answer(const Request &request) {
  const QString path = request.path;
  static const QString accountsPrefix = QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:");
  if (path.startsWith(accountsPrefix)) {
    if (request.query.queryItemValue(QStringLiteral("key")) != QLatin1String(kApiKey)) {
      return errorAnswer(400, QStringLiteral("API key not valid. Please pass a valid API key."), "INVALID_ARGUMENT");
    }
    return accountsCall(path.mid(accountsPrefix.size()), json::parse(request.body).value_or(Json::object()));
  }
  if (path == QLatin1String("/securetoken.googleapis.com/v1/token")) return tokenCall(request);
  const QString documentsPrefix = QStringLiteral("/v1/") + root;
  if (path.startsWith(documentsPrefix))
    return documentsCall(request, path.mid(documentsPrefix.size()), uidOf(request, "Bearer"),
                         verifiedOf(request, "Bearer"));
  const QString storagePrefix = QStringLiteral("/v0/b/%1/o").arg(QString::fromLatin1(kBucket));
  if (path.startsWith(storagePrefix))
    return storageCall(request, path.mid(storagePrefix.size()), uidOf(request, "Firebase"),
                       verifiedOf(request, "Firebase"));
  return errorAnswer(404, QStringLiteral("Not found"), "NOT_FOUND");
}

Response FakeFirebase::Impl::accountsCall(const QString &method, const Json &body) {
  auto refuse = [](const char *message) { return fake_answers::accountError(QString::fromLatin1(message)); };
  const QString email = json::string(body, "email");
  const QString password = json::string(body, "password");
  if (method == QLatin1String("signUp")) {
    // No e-mail and no password: a new anonymous account.
    if (!body.contains("email") && !body.contains("password")) {
      if (!anonymousAccounts) return refuse("OPERATION_NOT_ALLOWED");
      Account account{randomText(28)};
      account.anonymous = true;
      account.signedInAtMs = Clock::nowMs();
      accounts.insert(account.uid, account);
      return jsonAnswer(session(account));
    }
    if (!auth_input::looksLikeEmail(email)) return refuse("INVALID_EMAIL");
    if (password.size() < 6) return refuse("WEAK_PASSWORD : Password should be at least 6 characters");
    if (byEmail(email)) return refuse("EMAIL_EXISTS");
    Account account{randomText(28), email, password};
    account.signedInAtMs = Clock::nowMs();
    accounts.insert(account.uid, account);
    return jsonAnswer(session(account));
  }
  if (method == QLatin1String("signInWithPassword")) {
    if (password.isEmpty()) return refuse("MISSING_PASSWORD");
    Account *account = byEmail(email);
    if (!account) return refuse("EMAIL_NOT_FOUND");
    if (account->password != password) return refuse("INVALID_PASSWORD");
    account->signedInAtMs = Clock::nowMs();
    return jsonAnswer(session(*account));
  }
  if (method == QLatin1String("signInWithIdp"))
    return refuse("INVALID_IDP_RESPONSE : the fake checks no Google credential");
  if (method == QLatin1String("update") && body.contains("oobCode")) {
    for (Account &a : accounts) {
      if (!a.verifyCode.isEmpty() && a.verifyCode == json::string(body, "oobCode")) {
        a.verified = true;
        a.verifyCode.clear();
        return jsonAnswer(Json{{"email", json::toStd(a.email)}, {"emailVerified", true}});
      }
    }
    return refuse("INVALID_OOB_CODE");
  }
  Account *account = byToken(body);
  if (!account) return refuse("INVALID_ID_TOKEN");
  if (method == QLatin1String("lookup")) {
    Json user{{"localId", json::toStd(account->uid)}, {"emailVerified", account->verified}};
    // An anonymous account has neither an e-mail nor a provider.
    if (!account->email.isEmpty()) {
      user["email"] = json::toStd(account->email);
      user["providerUserInfo"] =
          Json::array({Json{{"providerId", "password"}, {"email", json::toStd(account->email)}}});
    }
    if (!account->displayName.isEmpty()) user["displayName"] = json::toStd(account->displayName);
    if (!account->photoUrl.isEmpty()) user["photoUrl"] = json::toStd(account->photoUrl);
    return jsonAnswer(Json{{"users", Json::array({user})}});
  }
  if (method == QLatin1String("update")) {
    if (body.contains("displayName")) account->displayName = json::string(body, "displayName");
    if (body.contains("photoUrl")) account->photoUrl = json::string(body, "photoUrl");
    return jsonAnswer(Json{{"localId", json::toStd(account->uid)}, {"email", json::toStd(account->email)}});
  }
  if (method == QLatin1String("sendOobCode")) {
    account->verifyCode = QString::fromLatin1(secure_random::bytes(16).toHex());
    const QString outbox = Folders::ensure(Folders::appData() + QStringLiteral("/cloud_outbox"));
    QSaveFile mail(QDir(outbox).filePath(QStringLiteral("%1-%2.txt").arg(Clock::nowMs()).arg(account->uid)));
    if (mail.open(QIODevice::WriteOnly)) {
      mail.write(QStringLiteral("To: %1\nSubject: Verify your e-mail address\n\nVerification code: %2\n")
                     .arg(account->email, account->verifyCode)
                     .toUtf8());
      mail.commit();
    }
    return jsonAnswer(Json{{"email", json::toStd(account->email)}});
  }
  if (method == QLatin1String("delete")) {
    if (Clock::nowMs() - account->signedInAtMs > kRecentSignInMs) return refuse("CREDENTIAL_TOO_OLD_LOGIN_AGAIN");
    const QString uid = account->uid;
    accounts.remove(uid);
    idTokens.removeIf([&](auto it) {
      if (it.value().first != uid) return false;
      verifiedTokens.remove(it.key());
      return true;
    });
    refreshTokens.removeIf([&](auto it) { return it.value() == uid; });
    return jsonAnswer(Json::object());
  }
  return errorAnswer(404, QStringLiteral("no such method"), "NOT_FOUND");
}

Response FakeFirebase::Impl::tokenCall(const Request &request) {
  const QUrlQuery form(QString::fromUtf8(request.body));
  if (form.queryItemValue(QStringLiteral("grant_type")) != QLatin1String("refresh_token")) {
    return fake_answers::accountError(QStringLiteral("INVALID_GRANT_TYPE"));
  }
  const QString uid = refreshTokens.value(form.queryItemValue(QStringLiteral("refresh_token"), QUrl::FullyDecoded));
  if (!accounts.contains(uid)) return fake_answers::accountError(QStringLiteral("INVALID_REFRESH_TOKEN"));
  const Json fresh = session(accounts[uid]);
  return jsonAnswer(Json{{"id_token", fresh["idToken"]},
                         {"refresh_token", fresh["refreshToken"]},
                         {"expires_in", "3600"},
                         {"user_id", json::toStd(uid)}});
}

Response FakeFirebase::Impl::documentsCall(const Request &request, const QString &rest, const QString &uid,
                                           bool verified) {
  if (carriesRefusedToken(request)) {
    const QString message = QStringLiteral("Request had invalid authentication credentials.");
    return request.path.endsWith(QLatin1String(":runQuery")) ? fake_answers::streamError(401, message)
                                                             : fake_answers::error(401, message);
  }
  database->signedInUid = uid;
  database->signedInAnonymously = isAnonymous(uid);
  database->signedInVerified = verified;
  const Json body = json::parse(request.body).value_or(Json::object());
  const QString docPath = rest.startsWith(QLatin1Char('/')) ? rest.mid(1) : rest;
  try {
    if (request.method == "GET") {
      const DocumentSnapshot snap = documents->readNow(docPath);
      bill(docPath, 1);
      if (!snap.exists) return errorAnswer(404, QStringLiteral("Document not found: ") + docPath, "NOT_FOUND");
      return jsonAnswer(Json{{"name", json::toStd(root + QLatin1Char('/') + snap.path)},
                             {"fields", firestore_values::toFields(nonFinite.restored(snap.path, snap.data))},
                             {"updateTime", json::toStd(firestore_values::timeText(*snap.updateTime))}});
    }
    const QString verb = docPath.section(QLatin1Char(':'), -1);
    const QString parent = docPath.section(QLatin1Char(':'), 0, 0);
    if (verb == QLatin1String("runQuery")) {
      const QueryDefinition query =
          fake_firestore::decodeQuery(body.value("structuredQuery", Json::object()), parent, root);
      QuerySnapshot snap;
      try {
        snap = documents->queryNow(query);
      } catch (const CloudError &e) {
        return cloudErrorAnswer(e, true);
      }
      // The service refuses a query no index of the project serves, with a link to make one.
      const CloudRuleSet &declared = CloudRules::installed();
      if (const QString lacking = query_index::missing(query, declared.indexes(), declared.fieldOverrides());
          !lacking.isEmpty()) {
        return fake_answers::streamError(
            400, QStringLiteral("The query requires an index. You can create it here: ") + lacking,
            QStringLiteral("FAILED_PRECONDITION"));
      }
      bill(query.allDescendants ? query.collectionId : query.collectionPath, static_cast<int>(snap.docs.size()));
      Json answer = Json::array();
      const std::string readTime = json::toStd(firestore_values::timeText(Timestamp::now()));
      for (const DocumentSnapshot &doc : snap.docs) {
        answer.push_back(Json{{"document",
                               {{"name", json::toStd(root + QLatin1Char('/') + doc.path)},
                                {"fields", firestore_values::toFields(nonFinite.restored(doc.path, doc.data))},
                                {"updateTime", json::toStd(firestore_values::timeText(*doc.updateTime))}}},
                              {"readTime", readTime}});
      }
      if (answer.empty()) answer.push_back(Json{{"readTime", readTime}});
      return jsonAnswer(answer);
    }
    if (verb == QLatin1String("commit")) {
      const fake_firestore::DecodedCommit commit = fake_firestore::decodeCommit(body, root);
      // The service's answers to a precondition that fails: a document that must not exist yet is
      // there (409 ALREADY_EXISTS), or one changed since the time it must have (400 FAILED_PRECONDITION).
      const auto stored = documents->storedReader();
      for (const WritePrecondition &guard : commit.preconditions) {
        if (!guard.updateTime && stored(guard.path))
          return errorAnswer(409, QStringLiteral("Document already exists: ") + root + QLatin1Char('/') + guard.path,
                             "ALREADY_EXISTS");
      }
      try {
        documents->commitNow(commit.writes, commit.preconditions);
        nonFinite.noteApplied(commit.writes);
      } catch (const CloudError &e) {
        if (e.code() != QLatin1String("aborted")) throw;
        return errorAnswer(400, QStringLiteral("the stored version does not match the required base version"),
                           "FAILED_PRECONDITION");
      }
      Json results = Json::array();
      for (size_t i = 0; i < commit.writes.size(); ++i) results.push_back(Json::object());
      return jsonAnswer(
          Json{{"writeResults", results}, {"commitTime", json::toStd(firestore_values::timeText(Timestamp::now()))}});
    }
    if (verb == QLatin1String("beginTransaction"))
      return jsonAnswer(Json{{"transaction", json::toStd(randomText(24))}});
    if (verb == QLatin1String("rollback")) return jsonAnswer(Json::object());
  } catch (const CloudError &e) {
    return cloudErrorAnswer(e);
  }
  return errorAnswer(400, QStringLiteral("unknown request ") + docPath, "INVALID_ARGUMENT");
}

Response FakeFirebase::Impl::storageCall(const Request &request, const QString &rest, const QString &uid,
                                         bool verified) {
  const auto denied = [](const QString &name) {
    return errorAnswer(403, QStringLiteral("Permission denied. Could not perform this operation on ") + name);
  };
  const auto missing = [](const QString &name) {
    return errorAnswer(404, QStringLiteral("Not Found. Could not get object ") + name);
  };
  if (carriesRefusedToken(request)) return errorAnswer(401, QStringLiteral("Invalid Credentials"));
  if (rest.isEmpty() && request.method == "POST") {
    const QByteArray command = request.headers.value("x-goog-upload-command");
    const QString uploadId = request.query.queryItemValue(QStringLiteral("upload_id"));
    // The upload protocol's status: how many bytes the service holds, or that it has them all.
    if (command == "query") {
      Response r = jsonAnswer(Json::object());
      const bool final = finalizedUploads.contains(uploadId);
      if (!final && !uploads.contains(uploadId)) return errorAnswer(404, QStringLiteral("no such upload"));
      r.headers.append(qMakePair(QByteArray("X-Goog-Upload-Status"), QByteArray(final ? "final" : "active")));
      if (!final) {
        r.headers.append(qMakePair(QByteArray("X-Goog-Upload-Size-Received"),
                                   QByteArray::number(uploads[uploadId].received.size())));
      }
      return r;
    }
    if (command == "start") {
      UploadSession upload;
      upload.name = request.query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded);
      upload.contentType = QString::fromUtf8(request.headers.value("x-goog-upload-header-content-type"));
      upload.size = request.headers.value("x-goog-upload-header-content-length").toLongLong();
      const Json meta{{"contentType", json::toStd(upload.contentType)}, {"size", upload.size}};
      const auto op = objects.contains(upload.name) ? RuleRequest::Operation::update : RuleRequest::Operation::create;
      if (!allowsFile(op, uid, verified, upload.name, meta)) return denied(upload.name);
      const QString id = randomText(16);
      uploads.insert(id, upload);
      Response r = jsonAnswer(Json::object());
      const QByteArray sessionUrl =
          server.url(QStringLiteral("/v0/b/%1/o").arg(QString::fromLatin1(kBucket))).toEncoded() +
          "?upload_id=" + id.toUtf8();
      r.headers.append(qMakePair(QByteArray("X-Goog-Upload-URL"), sessionUrl));
      r.headers.append(qMakePair(QByteArray("X-Goog-Upload-Status"), QByteArray("active")));
      return r;
    }
    if (!uploads.contains(uploadId)) return errorAnswer(404, QStringLiteral("no such upload"));
    if (command == "cancel") {
      uploads.remove(uploadId);
      return jsonAnswer(Json::object());
    }
    UploadSession &upload = uploads[uploadId];
    if (request.headers.value("x-goog-upload-offset").toLongLong() != upload.received.size()) {
      return errorAnswer(400, QStringLiteral("offset does not match"));
    }
    if (std::exchange(interruptPart, false) && !request.body.isEmpty()) {
      // Half of the part arrived before the connection broke.
      upload.received += request.body.left(request.body.size() / 2);
      Response cut;
      cut.cutOff = true;
      return cut;
    }
    upload.received += request.body;
    Response r = jsonAnswer(Json::object());
    if (command == "upload, finalize") {
      StoredObject object{upload.received, upload.contentType, randomText(32)};
      const QString name = upload.name;
      uploads.remove(uploadId);
      finalizedUploads.insert(uploadId);
      objects.insert(name, object);
      r = jsonAnswer(metadataJson(name, object));
      r.headers.append(qMakePair(QByteArray("X-Goog-Upload-Status"), QByteArray("final")));
    } else {
      r.headers.append(qMakePair(QByteArray("X-Goog-Upload-Status"), QByteArray("active")));
    }
    return r;
  }
  const QString name = rest.mid(1);
  if (request.method == "GET") {
    if (!objects.contains(name)) return missing(name);
    const StoredObject &object = objects[name];
    if (request.query.queryItemValue(QStringLiteral("alt")) == QLatin1String("media")) {
      if (request.query.queryItemValue(QStringLiteral("token")) != object.token) return denied(name);
      Response r;
      r.contentType = object.contentType.toUtf8();
      r.body = object.bytes;
      return r;
    }
    if (!allowsFile(RuleRequest::Operation::get, uid, verified, name, std::nullopt)) return denied(name);
    return jsonAnswer(metadataJson(name, object));
  }
  if (request.method == "DELETE") {
    if (!objects.contains(name)) return missing(name);
    if (!allowsFile(RuleRequest::Operation::remove, uid, verified, name, std::nullopt)) return denied(name);
    objects.remove(name);
    Response r;
    r.status = 204;
    return r;
  }
  return errorAnswer(400, QStringLiteral("unknown storage request"));
}
