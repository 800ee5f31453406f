// Accounts on one machine, in the embedded store: e-mail and password with a salted hash,
// the signed-in account kept across restarts, and verification e-mails written to the
// "cloud_outbox" folder of the app data folder, each holding the code that applyActionCode
// takes. A Google credential cannot be checked offline, so it is refused. Anonymous accounts
// have no e-mail and no password. Password hashes are
// worked out on a worker thread (they are slow on purpose); the store is used on the UI thread.
#pragma once
#include <memory>

#include "platform/cloud/auth.h"
#include "platform/cloud/embedded_database.h"

// The store's setting that names the account signed in (its value is the account's id).
inline const QString kEmbeddedSessionSetting = QStringLiteral("auth.uid");

class EmbeddedAuth : public Auth, public std::enable_shared_from_this<EmbeddedAuth> {
 public:
  EmbeddedAuth(std::shared_ptr<EmbeddedDatabase> database, QString outboxFolder);

  std::optional<CloudUser> currentUser() const override { return current_; }

  QCoro::Task<CloudUser> createUserWithEmailAndPassword(QString email, QString password) override;
  QCoro::Task<CloudUser> signInWithEmailAndPassword(QString email, QString password) override;
  QCoro::Task<CloudUser> signInWithGoogleCredential(QString idToken, QString accessToken) override;
  // An account row with no password and, in place of an e-mail, a marker no e-mail sign-in
  // can name (the e-mail column is unique and required in stores made before).
  QCoro::Task<CloudUser> signInAnonymously() override;
  QCoro::Task<> updateDisplayName(QString displayName) override;
  QCoro::Task<> updatePhotoUrl(QString photoUrl) override;
  QCoro::Task<> sendEmailVerification() override;
  QCoro::Task<> applyActionCode(QString code) override;
  QCoro::Task<> reload() override;
  QCoro::Task<> signOut() override;
  QCoro::Task<> deleteUser() override;

  // How long a sign-in counts as recent for deleting the account.
  static constexpr qint64 kRecentSignInMs = 5 * 60 * 1000;

 private:
  std::optional<CloudUser> loadAccount(const QString &uid);
  void setSignedIn(const std::optional<CloudUser> &user);
  const CloudUser &requireUser() const;
  void updateColumn(const char *column, const QString &value);

  std::shared_ptr<EmbeddedDatabase> db_;
  QString outbox_;
  std::optional<CloudUser> current_;
};
