#include "platform/cloud/firebase_auth.h"

#include <QHash>
#include <QUrlQuery>

#include "platform/core/clock.h"
#include "platform/cloud/auth_input.h"
#include "platform/cloud/firebase_transport.h"
#include "platform/cloud/online_answer.h"
#include "platform/cloud/service_error.h"
#include "platform/core/http_client.h"
#include "platform/core/json.h"
#include "platform/cloud/cloud_log.h"
#include "platform/core/preferences.h"
#include "platform/cloud/cloud_preference_keys.h"

namespace {

constexpr qint64 kMaxAnswerBytes = 1024 * 1024;

CloudError authError(const QString &code, const QString &message) { return CloudError::auth(code, message); }

// The account service names its failures in upper case ("EMAIL_EXISTS", "WEAK_PASSWORD :
// Password should be at least 6 characters"); screens match the cloud layer's codes.
QString codeFor(const QString &serverMessage) {
  static const QHash<QString, QString> codes = {
      {"EMAIL_EXISTS", "email-already-in-use"},
      {"WEAK_PASSWORD", "weak-password"},
      {"INVALID_EMAIL", "invalid-email"},
      {"MISSING_EMAIL", "invalid-email"},
      {"EMAIL_NOT_FOUND", "user-not-found"},
      {"USER_NOT_FOUND", "user-not-found"},
      {"INVALID_PASSWORD", "wrong-password"},
      {"INVALID_LOGIN_CREDENTIALS", "invalid-credential"},
      {"MISSING_PASSWORD", "invalid-credential"},
      {"INVALID_IDP_RESPONSE", "invalid-credential"},
      {"INVALID_CREDENTIAL", "invalid-credential"},
      {"OPERATION_NOT_ALLOWED", "operation-not-allowed"},
      {"PASSWORD_LOGIN_DISABLED", "operation-not-allowed"},
      {"CREDENTIAL_TOO_OLD_LOGIN_AGAIN", "requires-recent-login"},
      {"INVALID_OOB_CODE", "invalid-action-code"},
      {"EXPIRED_OOB_CODE", "invalid-action-code"},
      {"TOO_MANY_ATTEMPTS_TRY_LATER", "too-many-requests"},
      {"USER_DISABLED", "user-disabled"},
      {"TOKEN_EXPIRED", "user-token-expired"},
      {"INVALID_ID_TOKEN", "user-token-expired"},
      {"INVALID_REFRESH_TOKEN", "user-token-expired"},
      {"INVALID_GRANT_TYPE", "user-token-expired"},
      {"MISSING_REFRESH_TOKEN", "user-token-expired"},
  };
  const QString key = serverMessage.section(QLatin1Char(':'), 0, 0).trimmed();
  return codes.value(key, key.isEmpty() ? QStringLiteral("internal-error")
                                        : key.toLower().replace(QLatin1Char('_'), QLatin1Char('-')));
}

// A refusal that names no failure of the account service: the service was busy, over its
// quota or broke, which the user meets as the network failing.
QString transientCode(const ServiceError &error) {
  if (error.status == QLatin1String("RESOURCE_EXHAUSTED")) return QStringLiteral("too-many-requests");
  if (error.httpStatus >= 500) return QStringLiteral("network-request-failed");
  return QStringLiteral("internal-error");
}

// A transport failure, worded without the address (it carries the key).
CloudError transportError(const HttpResponse &response, int timeoutMs) {
  if (response.timedOut) {
    return authError(QStringLiteral("network-request-failed"),
                     QStringLiteral("The account service did not answer within %1 ms.").arg(timeoutMs));
  }
  return authError(QStringLiteral("network-request-failed"), QStringLiteral("The account service cannot be reached."));
}

CloudError refusal(const HttpResponse &response) {
  const ServiceError error = service_error::read(response);
  const QString message = error.message.isEmpty() ? QStringLiteral("HTTP %1").arg(response.status) : error.message;
  // The failure is named in the message of a 400; a busy or broken service (a gateway's page
  // among them) is told by its status.
  const bool passing = error.message.isEmpty() || error.httpStatus >= 500 || error.httpStatus == 429;
  const QString code = passing ? transientCode(error) : codeFor(message);
  return authError(code, QStringLiteral("The account service refused the request: ") + message);
}

// An account call with a token the service no longer takes, however early: renewed once.
bool refusesIdToken(const HttpResponse &response) {
  if (response.status != 400 && response.status != 401) return false;
  const QString key = service_error::read(response).message.section(QLatin1Char(':'), 0, 0).trimmed();
  return response.status == 401 || key == QLatin1String("INVALID_ID_TOKEN") || key == QLatin1String("TOKEN_EXPIRED");
}

CloudError outcomeUnknown() {
  return authError(QStringLiteral("outcome-unknown"),
                   QStringLiteral("The account service's answer was lost; the request may have been carried out."));
}

CloudUser userFrom(const Json &record) {
  CloudUser user;
  user.uid = json::string(record, "localId");
  user.email = json::string(record, "email");
  user.displayName = json::string(record, "displayName");
  user.photoUrl = json::string(record, "photoUrl");
  user.phoneNumber = json::string(record, "phoneNumber");
  user.emailVerified = json::boolean(record, "emailVerified");
  const Json providers = record.value("providerUserInfo", Json::array());
  if (providers.is_array()) {
    for (const Json &p : providers) {
      const QString id = json::string(p, "providerId");
      if (!id.isEmpty() && !user.providerIds.contains(id)) user.providerIds << id;
    }
  }
  return user;
}

Json userJson(const CloudUser &user) {
  return Json{{"localId", json::toStd(user.uid)},
              {"email", json::toStd(user.email)},
              {"displayName", json::toStd(user.displayName)},
              {"photoUrl", json::toStd(user.photoUrl)},
              {"phoneNumber", json::toStd(user.phoneNumber)},
              {"emailVerified", user.emailVerified},
              {"providers", json::fromStringList(user.providerIds)},
              {"isAnonymous", user.isAnonymous}};
}

QStringList passwordProvider() { return {QStringLiteral("password")}; }

}  // namespace

FirebaseAuth::FirebaseAuth(FirebaseEndpoints endpoints) : endpoints_(std::move(endpoints)) { restore(); }

void FirebaseAuth::restore() {
  const std::optional<QString> text = cloud_preferences::firebaseSession.read();
  if (!text) return;
  const Json session = json::parse(*text).value_or(Json::object());
  if (!session.is_object()) return;
  const Json record = session.value("user", Json::object());
  CloudUser user = userFrom(record);
  user.providerIds = json::stringList(record, "providers");
  user.isAnonymous = json::boolean(record, "isAnonymous");
  idToken_ = json::string(session, "idToken");
  refreshToken_ = json::string(session, "refreshToken");
  expiresAtMs_ = session.value("expiresAtMs", qint64(0));
  if (user.uid.isEmpty() || refreshToken_.isEmpty()) return;
  current_ = user;
}

void FirebaseAuth::save() const {
  if (!current_) {
    cloud_preferences::firebaseSession.remove();
    return;
  }
  const Json session{{"user", userJson(*current_)},
                     {"idToken", json::toStd(idToken_)},
                     {"refreshToken", json::toStd(refreshToken_)},
                     {"expiresAtMs", expiresAtMs_}};
  cloud_preferences::firebaseSession.set(json::dumpText(session));
}

void FirebaseAuth::keep(const Json &answer) {
  // Sign-in answers spell them idToken / refreshToken / expiresIn, the token service
  // id_token / refresh_token / expires_in; the expiry is a count of seconds given as text.
  const QString id = json::string(answer, "idToken", json::string(answer, "id_token"));
  if (id.isEmpty()) return;
  idToken_ = id;
  const QString refresh = json::string(answer, "refreshToken", json::string(answer, "refresh_token"));
  if (!refresh.isEmpty()) refreshToken_ = refresh;
  const QString expires = json::string(answer, "expiresIn", json::string(answer, "expires_in"));
  const qint64 seconds = expires.toLongLong() > 0 ? expires.toLongLong() : 3600;
  expiresAtMs_ = Clock::nowMs() + seconds * 1000;
}

void FirebaseAuth::setSignedIn(const std::optional<CloudUser> &user) {
  current_ = user;
  if (!user) {
    idToken_.clear();
    refreshToken_.clear();
    expiresAtMs_ = 0;
  }
  save();
  notifyAuthStateChanged();
}

QCoro::Task<Json> FirebaseAuth::call(const char *method, Json body, Token token, Effect effect) {
  if (!endpoints_.problem.isEmpty()) throw authError(QStringLiteral("network-request-failed"), endpoints_.problem);
  OnlineCall online;
  online.build = [url = endpoints_.accounts(QString::fromLatin1(method)), body = std::move(body),
                  token](const QString &sessionToken) {
    Json sent = body;
    if (token == Token::carried) sent["idToken"] = json::toStd(sessionToken);
    return OnlineRequest{"POST", url, json::dump(sent), "application/json", {}};
  };
  online.retry.repeatable =
      effect == Effect::reads ? cloud_retry::Repeatable::always : cloud_retry::Repeatable::ifNotApplied;
  online.deadlineMs = endpoints_.timeoutMs;
  online.maxBytes = kMaxAnswerBytes;
  if (token == Token::carried) {
    online.session = shared_from_this();
    online.refusesToken = refusesIdToken;
  }
  const OnlineAnswer response = co_await firebase_transport::send(std::move(online));
  if (effect == Effect::changes && response.attempts > 0 && cloud_retry::outcomeUnknown(response))
    throw outcomeUnknown();
  if (response.status == 0 || response.timedOut || !response.error.isEmpty())
    throw transportError(response, endpoints_.timeoutMs);
  if (online_answer::isForeign(response))
    throw online_answer::foreign(QStringLiteral("auth"), response, QString::fromLatin1(method));
  if (!response.ok()) throw refusal(response).withAskedWait(response.askedWaitSeconds);
  std::optional<Json> answer = online_answer::object(response);
  if (!answer) throw online_answer::foreign(QStringLiteral("auth"), response, QString::fromLatin1(method));
  co_return std::move(*answer);
}

QCoro::Task<CloudUser> FirebaseAuth::signedInFrom(Json answer, QStringList providers, bool anonymous) {
  const auto self = shared_from_this();
  const QString token = json::string(answer, "idToken");
  if (token.isEmpty())
    throw authError(QStringLiteral("internal-error"), QStringLiteral("The account service gave no session."));
  Json lookup{{"idToken", json::toStd(token)}};
  const Json found = co_await call("lookup", std::move(lookup));
  const Json users = found.value("users", Json::array());
  if (!users.is_array() || users.empty())
    throw authError(QStringLiteral("user-not-found"), QStringLiteral("The account is gone."));
  CloudUser user = userFrom(users.front());
  if (user.providerIds.isEmpty()) user.providerIds = providers;
  user.isAnonymous = anonymous;
  keep(answer);
  setSignedIn(user);
  co_return CloudUser(*current_);
}

QCoro::Task<CloudUser> FirebaseAuth::createUserWithEmailAndPassword(QString email, QString password) {
  email = auth_input::normalisedEmail(email);
  if (!auth_input::looksLikeEmail(email))
    throw authError(QStringLiteral("invalid-email"), QStringLiteral("The email address is badly formatted."));
  Json body{{"email", json::toStd(email)}, {"password", json::toStd(password)}, {"returnSecureToken", true}};
  std::optional<Json> answer;
  try {
    answer = co_await call("signUp", std::move(body), Token::none, Effect::changes);
  } catch (const CloudError &error) {
    if (error.code() != QLatin1String("outcome-unknown")) throw;
  }
  if (!answer) {
    // The account may have been made though the answer was lost: signing in with the same address
    // and password says whether it was. A refusal means it was not, which the network's failure
    // caused; a sign-in that cannot be made either leaves it unknown.
    try {
      co_return co_await signInWithEmailAndPassword(email, password);
    } catch (const CloudError &error) {
      if (error.code() == QLatin1String("network-request-failed")) throw outcomeUnknown();
    }
    throw authError(QStringLiteral("network-request-failed"), QStringLiteral("The account service cannot be reached."));
  }
  QStringList providers = passwordProvider();
  co_return co_await signedInFrom(std::move(*answer), std::move(providers));
}

QCoro::Task<CloudUser> FirebaseAuth::signInWithEmailAndPassword(QString email, QString password) {
  email = auth_input::normalisedEmail(email);
  if (!auth_input::looksLikeEmail(email))
    throw authError(QStringLiteral("invalid-email"), QStringLiteral("The email address is badly formatted."));
  if (password.isEmpty())
    throw authError(QStringLiteral("invalid-credential"), QStringLiteral("The supplied credential is empty."));
  Json body{{"email", json::toStd(email)}, {"password", json::toStd(password)}, {"returnSecureToken", true}};
  Json answer = co_await call("signInWithPassword", std::move(body));
  QStringList providers = passwordProvider();
  co_return co_await signedInFrom(std::move(answer), std::move(providers));
}

QCoro::Task<CloudUser> FirebaseAuth::signInAnonymously() {
  Json body{{"returnSecureToken", true}};
  // A second anonymous account, made when the first one's answer was lost, owns nothing and is
  // never used: this sign-up is sent again like a read.
  Json answer = co_await call("signUp", std::move(body));
  QStringList noProviders;
  co_return co_await signedInFrom(std::move(answer), std::move(noProviders), true);
}

QCoro::Task<CloudUser> FirebaseAuth::signInWithGoogleCredential(QString idToken, QString accessToken) {
  if (idToken.isEmpty() && accessToken.isEmpty()) {
    throw authError(QStringLiteral("invalid-credential"), QStringLiteral("The supplied credential is empty."));
  }
  QUrlQuery post;
  if (!idToken.isEmpty())
    post.addQueryItem(QStringLiteral("id_token"), QString::fromLatin1(QUrl::toPercentEncoding(idToken)));
  if (!accessToken.isEmpty())
    post.addQueryItem(QStringLiteral("access_token"), QString::fromLatin1(QUrl::toPercentEncoding(accessToken)));
  post.addQueryItem(QStringLiteral("providerId"), QStringLiteral("google.com"));
  Json body{{"postBody", json::toStd(post.toString(QUrl::FullyEncoded))},
            {"requestUri", "http://localhost"},
            {"returnSecureToken", true},
            {"returnIdpCredential", true}};
  Json answer = co_await call("signInWithIdp", std::move(body));
  QStringList providers{QStringLiteral("google.com")};
  co_return co_await signedInFrom(std::move(answer), std::move(providers));
}

QCoro::Task<> FirebaseAuth::updateProfile(Json fields) {
  if (!current_) throw authError(QStringLiteral("no-current-user"), QStringLiteral("No user is signed in."));
  const auto self = shared_from_this();
  const QString uid = current_->uid;
  fields["returnSecureToken"] = true;
  Json request = fields;
  // Setting a name or a picture twice leaves them as once.
  const Json answer = co_await call("update", std::move(request), Token::carried);
  if (!current_ || current_->uid != uid) co_return;
  keep(answer);
  if (fields.contains("displayName")) current_->displayName = json::string(fields, "displayName");
  if (fields.contains("photoUrl")) current_->photoUrl = json::string(fields, "photoUrl");
  save();
}

QCoro::Task<> FirebaseAuth::updateDisplayName(QString displayName) {
  return updateProfile(Json{{"displayName", json::toStd(displayName)}});
}

QCoro::Task<> FirebaseAuth::updatePhotoUrl(QString photoUrl) {
  return updateProfile(Json{{"photoUrl", json::toStd(photoUrl)}});
}

QCoro::Task<> FirebaseAuth::sendEmailVerification() {
  if (!current_) throw authError(QStringLiteral("no-current-user"), QStringLiteral("No user is signed in."));
  const auto self = shared_from_this();
  Json body{{"requestType", "VERIFY_EMAIL"}};
  co_await call("sendOobCode", std::move(body), Token::carried, Effect::changes);
}

QCoro::Task<> FirebaseAuth::applyActionCode(QString code) {
  const auto self = shared_from_this();
  // A pasted link "...?oobCode=<code>&..." gives its code.
  const QUrlQuery inLink(QUrl(code.trimmed()).query());
  const QString oob = inLink.hasQueryItem(QStringLiteral("oobCode")) ? inLink.queryItemValue(QStringLiteral("oobCode"))
                                                                     : code.trimmed();
  if (oob.isEmpty())
    throw authError(QStringLiteral("invalid-action-code"), QStringLiteral("The action code is empty."));
  Json body{{"oobCode", json::toStd(oob)}};
  co_await call("update", std::move(body), Token::none, Effect::changes);
}

QCoro::Task<> FirebaseAuth::reload() {
  if (!current_) throw authError(QStringLiteral("no-current-user"), QStringLiteral("No user is signed in."));
  const auto self = shared_from_this();
  const QString uid = current_->uid;
  Json found;
  try {
    Json body = Json::object();
    found = co_await call("lookup", std::move(body), Token::carried);
  } catch (const CloudError &error) {
    // An account deleted or disabled elsewhere ends the session here too.
    if (error.code() == QLatin1String("user-not-found") || error.code() == QLatin1String("user-disabled") ||
        error.code() == QLatin1String("user-token-expired")) {
      if (current_ && current_->uid == uid) setSignedIn(std::nullopt);
    }
    throw;
  }
  const Json users = found.value("users", Json::array());
  if (!current_ || current_->uid != uid || !users.is_array() || users.empty()) co_return;
  CloudUser user = userFrom(users.front());
  if (user.providerIds.isEmpty()) user.providerIds = current_->providerIds;
  // The account service says nothing of it; an account stays anonymous until it has an e-mail.
  user.isAnonymous = current_->isAnonymous && user.email.isEmpty();
  const bool newlyVerified = user.emailVerified && !current_->emailVerified;
  current_ = user;
  save();
  // An id token carries the address's verified mark as of its issue: the rules see a
  // verification made since only in a fresh one.
  if (newlyVerified) {
    try {
      co_await refresh();
    } catch (const CloudError &error) {
      qCWarning(lcPlatformCloud).noquote() << "FirebaseAuth.refresh error:" << error.text()
                                           << "(the next token, within the hour, carries the verified address)";
    }
  }
}

QCoro::Task<> FirebaseAuth::signOut() {
  if (current_) setSignedIn(std::nullopt);
  co_return;
}

QCoro::Task<> FirebaseAuth::deleteUser() {
  if (!current_) throw authError(QStringLiteral("no-current-user"), QStringLiteral("No user is signed in."));
  const auto self = shared_from_this();
  const QString uid = current_->uid;
  Json body = Json::object();
  bool unknown = false;
  try {
    co_await call("delete", std::move(body), Token::carried, Effect::changes);
  } catch (const CloudError &error) {
    if (error.code() != QLatin1String("outcome-unknown")) throw;
    unknown = true;
  }
  if (unknown) {
    // The account may be gone though the answer was lost: looking it up says whether it is.
    std::optional<CloudError> lookedUp;
    try {
      Json none = Json::object();
      co_await call("lookup", std::move(none), Token::carried);
    } catch (const CloudError &error) {
      lookedUp = error;
    }
    const bool gone = lookedUp && (lookedUp->code() == QLatin1String("user-not-found") ||
                                   lookedUp->code() == QLatin1String("user-token-expired"));
    if (!gone)
      throw lookedUp ? outcomeUnknown()
                     : authError(QStringLiteral("network-request-failed"),
                                 QStringLiteral("The account service cannot be reached."));
  }
  if (current_ && current_->uid == uid) setSignedIn(std::nullopt);
}

QCoro::Task<QString> FirebaseAuth::idToken() {
  if (!current_) co_return QString();
  if (Clock::nowMs() + kRefreshMarginMs >= expiresAtMs_) {
    const auto self = shared_from_this();
    try {
      co_await refresh();
    } catch (const CloudError &error) {
      // Offline: the old token goes out and the request says the cloud is out of reach.
      qCWarning(lcPlatformCloud).noquote() << "FirebaseAuth.refresh error:" << error.text();
    }
  }
  co_return QString(idToken_);  // a copy: QCoro moves from an lvalue it is given
}

QCoro::Task<std::optional<QString>> FirebaseAuth::renewedIdToken(QString refused, int deadlineMs) {
  if (!current_) co_return QString();
  // Another call met the refusal first and renewed the token already.
  if (!idToken_.isEmpty() && idToken_ != refused) co_return QString(idToken_);
  const auto self = shared_from_this();
  try {
    co_await refresh(deadlineMs);
  } catch (const CloudError &error) {
    qCWarning(lcPlatformCloud).noquote() << "FirebaseAuth.renew error:" << error.text();
    // Out of reach (or behind a page of the network's): the call fails as the network does.
    if (error.code() == QLatin1String("network-request-failed") || error.code() == QLatin1String("foreign-answer"))
      co_return std::nullopt;
    co_return QString();
  }
  co_return current_ ? QString(idToken_) : QString();
}

QCoro::Task<> FirebaseAuth::refresh(std::optional<int> deadlineMs) {
  if (!endpoints_.problem.isEmpty()) throw authError(QStringLiteral("network-request-failed"), endpoints_.problem);
  const QString uid = current_ ? current_->uid : QString();
  QUrlQuery form;
  form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
  form.addQueryItem(QStringLiteral("refresh_token"), QString::fromLatin1(QUrl::toPercentEncoding(refreshToken_)));
  // A renewal changes nothing the service keeps: it is repeated after any passing failure.
  OnlineCall online;
  online.build = [url = endpoints_.tokenRefresh(),
                  payload = form.toString(QUrl::FullyEncoded).toUtf8()](const QString &) {
    return OnlineRequest{"POST", url, payload, "application/x-www-form-urlencoded", {}};
  };
  const int timeoutMs = deadlineMs.value_or(endpoints_.timeoutMs);
  online.deadlineMs = timeoutMs;
  online.maxBytes = kMaxAnswerBytes;
  const OnlineAnswer response = co_await firebase_transport::send(std::move(online));
  if (response.status == 0 || response.timedOut || !response.error.isEmpty()) throw transportError(response, timeoutMs);
  if (!current_ || current_->uid != uid) co_return;
  // A page in place of the token service's answer renews nothing and ends no session.
  const std::optional<Json> renewal = online_answer::object(response);
  if (online_answer::isForeign(response) || (response.ok() && (!renewal || !renewal->contains("id_token"))))
    throw online_answer::foreign(QStringLiteral("auth"), response, QStringLiteral("token"));
  if (!response.ok()) {
    const CloudError error = refusal(response);
    // The session cannot be renewed: the account must sign in again.
    if (error.code() == QLatin1String("user-token-expired") || error.code() == QLatin1String("user-disabled") ||
        error.code() == QLatin1String("user-not-found")) {
      setSignedIn(std::nullopt);
    }
    throw error;
  }
  keep(*renewal);
  save();
  notifyIdTokenChanged();
}
