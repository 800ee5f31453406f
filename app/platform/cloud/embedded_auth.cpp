#include "platform/cloud/embedded_auth.h"

#include <QCoroFuture>
#include <QDir>
#include <QRegularExpression>
#include <QVariant>
#include <QtConcurrentRun>

#include "platform/core/atomic_file_writer.h"
#include "platform/core/clock.h"
#include "platform/cloud/auth_input.h"
#include "platform/cloud/failed_task.h"
#include "platform/cloud/password_hash.h"
#include "platform/core/folders.h"
#include "platform/core/json.h"
#include "platform/core/random.h"
#include "platform/cloud/cloud_log.h"

namespace {
const QString kAuthService = QStringLiteral("auth");
// Stands in the e-mail column of an anonymous account, before its uid: it holds no "@", so no
// e-mail sign-in or sign-up reaches it.
const QString kAnonymousMarker = QStringLiteral("anonymous:");
constexpr int kMinPasswordLength = 6;

CloudError embeddedAuthError(const char *code, const QString &message) {
  return CloudError::auth(QString::fromLatin1(code), message);
}

using auth_input::looksLikeEmail;
using auth_input::normalisedEmail;

QString randomUid() {
  return secure_random::code(28, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"));
}
}  // namespace

EmbeddedAuth::EmbeddedAuth(std::shared_ptr<EmbeddedDatabase> database, QString outboxFolder)
    : db_(std::move(database)), outbox_(std::move(outboxFolder)) {
  if (!db_->isOpen()) return;
  try {
    QSqlQuery session =
        db_->run(kAuthService, QStringLiteral("SELECT value FROM settings WHERE key = ?"), {kEmbeddedSessionSetting});
    if (session.next()) current_ = loadAccount(session.value(0).toString());
    db_->signedInUid = current_ ? current_->uid : QString();
    db_->signedInAnonymously = current_ && current_->isAnonymous;
    db_->signedInVerified = current_ && current_->emailVerified;
  } catch (const CloudError &e) {
    qCWarning(lcPlatformCloud).noquote() << "EmbeddedAuth.restoreSession error:" << e.text() << "(nobody is signed in)";
    current_.reset();
  }
}

std::optional<CloudUser> EmbeddedAuth::loadAccount(const QString &uid) {
  QSqlQuery row = db_->run(
      kAuthService,
      QStringLiteral(
          "SELECT uid, display_name, email, photo_url, phone, email_verified, providers FROM accounts WHERE uid = ?"),
      {uid});
  if (!row.next()) {
    EmbeddedDatabase::checkRead(row, kAuthService);
    return std::nullopt;
  }
  CloudUser user;
  user.uid = row.value(0).toString();
  user.displayName = row.value(1).toString();
  user.email = row.value(2).toString();
  if (user.email.startsWith(kAnonymousMarker)) {
    user.email.clear();
    user.isAnonymous = true;
  }
  user.photoUrl = row.value(3).toString();
  user.phoneNumber = row.value(4).toString();
  user.emailVerified = row.value(5).toInt() != 0;
  const Json providers = json::parse(row.value(6).toString()).value_or(Json::array());
  for (const Json &id : providers) {
    if (id.is_string()) user.providerIds << json::toQ(id.get<std::string>());
  }
  return user;
}

void EmbeddedAuth::setSignedIn(const std::optional<CloudUser> &user) {
  if (user) {
    db_->run(kAuthService, QStringLiteral("INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)"),
             {kEmbeddedSessionSetting, user->uid});
  } else {
    db_->run(kAuthService, QStringLiteral("DELETE FROM settings WHERE key = ?"), {kEmbeddedSessionSetting});
  }
  current_ = user;
  db_->signedInUid = user ? user->uid : QString();
  db_->signedInAnonymously = user && user->isAnonymous;
  db_->signedInVerified = user && user->emailVerified;
  notifyAuthStateChanged();
}

const CloudUser &EmbeddedAuth::requireUser() const {
  if (!current_) throw embeddedAuthError("no-current-user", QStringLiteral("No user is signed in."));
  return *current_;
}

void EmbeddedAuth::updateColumn(const char *column, const QString &value) {
  const CloudUser &user = requireUser();
  db_->run(kAuthService, QStringLiteral("UPDATE accounts SET %1 = ? WHERE uid = ?").arg(QLatin1String(column)),
           {value, user.uid});
}

QCoro::Task<CloudUser> EmbeddedAuth::createUserWithEmailAndPassword(QString email, QString password) {
  email = normalisedEmail(email);
  if (!looksLikeEmail(email))
    throw embeddedAuthError("invalid-email", QStringLiteral("The email address is badly formatted."));
  if (password.size() < kMinPasswordLength) {
    throw embeddedAuthError("weak-password", QStringLiteral("The password must be at least 6 characters long."));
  }
  // Kept alive while the hash is worked out, whatever happens to the app that holds it.
  const std::shared_ptr<EmbeddedAuth> self = shared_from_this();
  const QFuture<password_hash::Hashed> hashing = QtConcurrent::run(&password_hash::hash, password);
  const password_hash::Hashed hashed = co_await hashing;
  // Checked after the wait, next to the insert, so two sign-ups of one address cannot both pass.
  QSqlQuery existing = db_->run(kAuthService, QStringLiteral("SELECT uid FROM accounts WHERE email = ?"), {email});
  if (existing.next()) {
    throw embeddedAuthError("email-already-in-use",
                            QStringLiteral("The email address is already in use by another account."));
  }
  const QString uid = randomUid();
  const qint64 now = Clock::nowMs();
  db_->run(kAuthService,
           QStringLiteral(
               "INSERT INTO accounts (uid, email, password_hash, salt, iterations, providers, created, last_sign_in)"
               " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
           {uid, email, QString::fromLatin1(hashed.hashHex), QString::fromLatin1(hashed.saltHex), hashed.iterations,
            QStringLiteral("[\"password\"]"), now, now});
  setSignedIn(loadAccount(uid));
  co_return CloudUser(*current_);  // a copy: QCoro moves from an lvalue it is given
}

QCoro::Task<CloudUser> EmbeddedAuth::signInWithEmailAndPassword(QString email, QString password) {
  email = normalisedEmail(email);
  if (!looksLikeEmail(email))
    throw embeddedAuthError("invalid-email", QStringLiteral("The email address is badly formatted."));
  if (password.isEmpty())
    throw embeddedAuthError("invalid-credential", QStringLiteral("The supplied credential is empty."));
  const std::shared_ptr<EmbeddedAuth> self = shared_from_this();
  QSqlQuery row =
      db_->run(kAuthService,
               QStringLiteral("SELECT uid, password_hash, salt, iterations FROM accounts WHERE email = ?"), {email});
  if (!row.next()) {
    EmbeddedDatabase::checkRead(row, kAuthService);
    throw embeddedAuthError("user-not-found",
                            QStringLiteral("There is no user record corresponding to this identifier."));
  }
  const password_hash::Hashed stored{row.value(1).toString().toLatin1(), row.value(2).toString().toLatin1(),
                                     row.value(3).toInt()};
  const QString uid = row.value(0).toString();
  const QFuture<bool> verifying = QtConcurrent::run(&password_hash::verify, password, stored);
  const bool verified = co_await verifying;
  if (!verified)
    throw embeddedAuthError("wrong-password",
                            QStringLiteral("The password is invalid or the user does not have a password."));
  // The account may have been deleted while the hash was worked out.
  std::optional<CloudUser> account = loadAccount(uid);
  if (!account)
    throw embeddedAuthError("user-not-found",
                            QStringLiteral("There is no user record corresponding to this identifier."));
  db_->run(kAuthService, QStringLiteral("UPDATE accounts SET last_sign_in = ? WHERE uid = ?"), {Clock::nowMs(), uid});
  setSignedIn(account);
  co_return CloudUser(*current_);  // a copy: QCoro moves from an lvalue it is given
}

QCoro::Task<CloudUser> EmbeddedAuth::signInWithGoogleCredential(QString idToken, QString accessToken) {
  if (idToken.isEmpty() && accessToken.isEmpty()) {
    return failedTask<CloudUser>(
        embeddedAuthError("invalid-credential", QStringLiteral("The supplied credential is empty.")));
  }
  return failedTask<CloudUser>(embeddedAuthError(
      "operation-not-allowed",
      QStringLiteral(
          "Google sign-in needs the online cloud; the local store cannot check a Google credential offline.")));
}

QCoro::Task<CloudUser> EmbeddedAuth::signInAnonymously() {
  const QString uid = randomUid();
  const qint64 now = Clock::nowMs();
  db_->run(kAuthService,
           QStringLiteral(
               "INSERT INTO accounts (uid, email, password_hash, salt, iterations, providers, created, last_sign_in)"
               " VALUES (?, ?, '', '', 0, '[]', ?, ?)"),
           {uid, kAnonymousMarker + uid, now, now});
  setSignedIn(loadAccount(uid));
  co_return CloudUser(*current_);  // a copy: QCoro moves from an lvalue it is given
}

QCoro::Task<> EmbeddedAuth::updateDisplayName(QString displayName) {
  updateColumn("display_name", displayName);
  current_->displayName = displayName;
  co_return;
}

QCoro::Task<> EmbeddedAuth::updatePhotoUrl(QString photoUrl) {
  updateColumn("photo_url", photoUrl);
  current_->photoUrl = photoUrl;
  co_return;
}

QCoro::Task<> EmbeddedAuth::sendEmailVerification() {
  const CloudUser user = requireUser();
  const QString code = QString::fromLatin1(secure_random::bytes(16).toHex());
  updateColumn("verify_code", code);
  // No mail server on one machine: the message is a file the user (or a test) can open.
  Folders::ensure(outbox_);
  // In the interface's Arabic; the link and the code each stand on a line of their own.
  const QString body =
      QStringLiteral(
          u"إلى: %1\nالموضوع: تفعيل بريدك الإلكتروني في Tarnavelo\n\n"
          u"لتفعيل بريدك الإلكتروني انسخ الرابط التالي أو رمز التفعيل والصقه في نافذة التفعيل في البرنامج:\n"
          u"tarnavelo-verify:%2\n\n"
          u"رمز التفعيل: %2\n")
          .arg(user.email, code);
  const FileWriteResult written = AtomicFileWriter::writeWhole(
      QDir(outbox_).filePath(QStringLiteral("%1-%2.txt").arg(Clock::nowMs()).arg(user.uid)), body.toUtf8());
  if (!written.ok()) {
    throw embeddedAuthError(written.diskFull() ? "resource-exhausted" : "network-request-failed",
                            QStringLiteral("The verification e-mail could not be written: ") + written.detail);
  }
  co_return;
}

QCoro::Task<> EmbeddedAuth::applyActionCode(QString code) {
  code = code.trimmed().remove(QStringLiteral("tarnavelo-verify:"));
  QSqlQuery row =
      code.isEmpty() ? QSqlQuery()
                     : db_->run(kAuthService, QStringLiteral("SELECT uid FROM accounts WHERE verify_code = ?"), {code});
  if (code.isEmpty() || !row.next()) {
    throw embeddedAuthError("invalid-action-code",
                            QStringLiteral("The action code is invalid or has already been used."));
  }
  db_->run(kAuthService, QStringLiteral("UPDATE accounts SET email_verified = 1, verify_code = NULL WHERE uid = ?"),
           {row.value(0)});
  co_return;
}

QCoro::Task<> EmbeddedAuth::reload() {
  const CloudUser user = requireUser();
  std::optional<CloudUser> fresh = loadAccount(user.uid);
  if (!fresh) {
    setSignedIn(std::nullopt);
    throw embeddedAuthError("user-not-found",
                            QStringLiteral("There is no user record corresponding to this identifier."));
  }
  current_ = fresh;
  // The rules see the mark as read now, as the online service sees a token issued after it.
  db_->signedInVerified = fresh->emailVerified;
  co_return;
}

QCoro::Task<> EmbeddedAuth::signOut() {
  if (current_) setSignedIn(std::nullopt);
  co_return;
}

QCoro::Task<> EmbeddedAuth::deleteUser() {
  const CloudUser user = requireUser();
  QSqlQuery row = db_->run(kAuthService, QStringLiteral("SELECT last_sign_in FROM accounts WHERE uid = ?"), {user.uid});
  if (row.next() && Clock::nowMs() - row.value(0).toLongLong() > kRecentSignInMs) {
    throw embeddedAuthError(
        "requires-recent-login",
        QStringLiteral(
            "This operation is sensitive and requires recent authentication. Log in again before retrying."));
  }
  db_->run(kAuthService, QStringLiteral("DELETE FROM accounts WHERE uid = ?"), {user.uid});
  setSignedIn(std::nullopt);
  co_return;
}
