// Accounts: the signed-in user, its state streams, and the sign-up / sign-in / profile
// operations. Failures are CloudError with service "auth" and the codes screens match:
// "invalid-email", "weak-password", "email-already-in-use", "user-not-found",
// "wrong-password", "invalid-credential", "operation-not-allowed", "requires-recent-login",
// "network-request-failed", "no-current-user", "invalid-action-code".
//
//   CloudUser user = co_await Cloud::auth().signInWithEmailAndPassword(email, password);
//   Cloud::auth().authStateChanges(this, [this](const std::optional<CloudUser> &u) { ... });
#pragma once
#include <QCoroTask>
#include <QFuture>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/cloud/listener_registration.h"

struct CloudUser {
  QString uid;
  QString displayName;
  QString email;
  QString photoUrl;
  QString phoneNumber;
  bool emailVerified = false;
  QStringList providerIds;  // "password", "google.com"; none for an anonymous account
  // An account with no e-mail and no provider, made by signInAnonymously: somebody acting
  // without signing in still has an account id the rules bind. Once signed out it cannot be
  // signed into again.
  bool isAnonymous = false;

  bool operator==(const CloudUser &) const = default;
};

using AuthStateCallback = std::function<void(const std::optional<CloudUser> &)>;

class Auth {
 public:
  virtual ~Auth() = default;

  // The account requests are made in, an anonymous one included.
  virtual std::optional<CloudUser> currentUser() const = 0;
  // The account a person signed into (e-mail, Google): a guest's anonymous account counts as
  // nobody, for the screens, the roles and what the device keeps per account.
  std::optional<CloudUser> signedInUser() const;
  // The account a guest's write is made in: the current one, else a new anonymous account,
  // signed in now and kept as the session is kept, so the rules bind the guest by its id.
  // Fails as signInAnonymously fails (and then nothing should be written). Writes that ask at
  // once share the one account being made.
  QCoro::Task<CloudUser> accountForWriting();

  // The present state first, then every sign-in and sign-out, on the UI event loop.
  ListenerRegistration authStateChanges(QObject *context, AuthStateCallback onChange);
  // As above, and also when the account's id token changes.
  ListenerRegistration idTokenChanges(QObject *context, AuthStateCallback onChange);

  virtual QCoro::Task<CloudUser> createUserWithEmailAndPassword(QString email, QString password) = 0;
  virtual QCoro::Task<CloudUser> signInWithEmailAndPassword(QString email, QString password) = 0;
  virtual QCoro::Task<CloudUser> signInWithGoogleCredential(QString idToken, QString accessToken) = 0;
  // A new anonymous account, signed in. A backend without such accounts fails with
  // "operation-not-allowed".
  virtual QCoro::Task<CloudUser> signInAnonymously();
  virtual QCoro::Task<> updateDisplayName(QString displayName) = 0;
  virtual QCoro::Task<> updatePhotoUrl(QString photoUrl) = 0;
  virtual QCoro::Task<> sendEmailVerification() = 0;
  // Marks the account of a verification code verified (the code a verification e-mail holds).
  virtual QCoro::Task<> applyActionCode(QString code) = 0;
  // Reads the account again (e.g. its verified flag after the e-mail was followed).
  virtual QCoro::Task<> reload() = 0;
  virtual QCoro::Task<> signOut() = 0;
  // Deletes the signed-in account; needs a recent sign-in.
  virtual QCoro::Task<> deleteUser() = 0;

 protected:
  // Backends call these after the signed-in account changed.
  void notifyAuthStateChanged();
  void notifyIdTokenChanged();

 private:
  struct Subscriber {
    QPointer<QObject> context;
    std::shared_ptr<ListenerRegistration::Token> token;
    AuthStateCallback onChange;
  };
  ListenerRegistration subscribe(std::vector<Subscriber> &list, QObject *context, const AuthStateCallback &onChange);
  void notify(std::vector<Subscriber> &list);

  std::vector<Subscriber> authSubscribers_;
  std::vector<Subscriber> tokenSubscribers_;
  std::optional<QFuture<CloudUser>> guestSignIn_;  // the anonymous sign-in under way
};
