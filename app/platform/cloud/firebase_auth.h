// Accounts of the online cloud over its account REST interface: e-mail sign-up and sign-in,
// Google through the browser sign-in's id token, verification mail, profile changes, delete.
// The session (id token, refresh token, expiry, the account) is kept in the preferences so a
// restart stays signed in; the id token is refreshed shortly before it expires. Tokens never
// reach a log line or an error text.
#pragma once
#include <memory>
#include <optional>

#include "platform/cloud/auth.h"
#include "platform/cloud/firebase_endpoints.h"
#include "platform/core/json_fwd.h"

class FirebaseAuth : public Auth, public std::enable_shared_from_this<FirebaseAuth> {
 public:
  explicit FirebaseAuth(FirebaseEndpoints endpoints);

  std::optional<CloudUser> currentUser() const override { return current_; }
  QCoro::Task<CloudUser> createUserWithEmailAndPassword(QString email, QString password) override;
  QCoro::Task<CloudUser> signInWithEmailAndPassword(QString email, QString password) override;
  QCoro::Task<CloudUser> signInWithGoogleCredential(QString idToken, QString accessToken) override;
  // accounts:signUp with no e-mail and no password.
  QCoro::Task<CloudUser> signInAnonymously() override;
  QCoro::Task<> updateDisplayName(QString displayName) override;
  QCoro::Task<> updatePhotoUrl(QString photoUrl) override;
  QCoro::Task<> sendEmailVerification() override;
  QCoro::Task<> applyActionCode(QString code) override;
  QCoro::Task<> reload() override;
  QCoro::Task<> signOut() override;
  QCoro::Task<> deleteUser() override;

  // The id token for a request of the signed-in account, refreshed when it is about to
  // expire; empty when nobody is signed in.
  QCoro::Task<QString> idToken();

  // A token to send in place of one the service refused before its expiry: renewed once with
  // the refresh token (or the one another call renewed meanwhile). Empty when the session ended
  // (the renewal was refused, or nobody is signed in); none when the renewal could not reach the
  // service within the time the refused call has left.
  QCoro::Task<std::optional<QString>> renewedIdToken(QString refused, int deadlineMs);

  // How long before its expiry an id token is renewed.
  static constexpr qint64 kRefreshMarginMs = 5 * 60 * 1000;

 private:
  struct Session;
  // Whether an account call carries the session's id token (in its body).
  enum class Token { none, carried };
  // What a call does to the service: nothing (sent again after any passing failure), or a
  // change (sent again only where nothing was applied; a lost answer fails as "outcome-unknown").
  enum class Effect { reads, changes };
  QCoro::Task<Json> call(const char *method, Json body, Token token = Token::none, Effect effect = Effect::reads);
  QCoro::Task<CloudUser> signedInFrom(Json answer, QStringList providers, bool anonymous = false);
  // Renews the id token within this time (the call's own deadline when none is given).
  QCoro::Task<> refresh(std::optional<int> deadlineMs = std::nullopt);
  QCoro::Task<> updateProfile(Json fields);
  void keep(const Json &answer);
  void setSignedIn(const std::optional<CloudUser> &user);
  void save() const;
  void restore();

  FirebaseEndpoints endpoints_;
  std::optional<CloudUser> current_;
  QString idToken_;
  QString refreshToken_;
  qint64 expiresAtMs_ = 0;
};
