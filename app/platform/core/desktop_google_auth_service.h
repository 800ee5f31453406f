// Google sign-in through the user's browser: opens the site's sign-in page, which sends the
// Google tokens back to a one-off HTTP server on 127.0.0.1. The page must echo a fresh random
// state, so another local program cannot hand us tokens of its own.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>
#include <stdexcept>

#include "platform/core/user_facing_error.h"

// Either token may be empty, never both.
struct GoogleCredential {
  QString idToken;
  QString accessToken;
};

// The browser could not be opened; what() is the Arabic sentence for the user (UTF-8).
class BrowserSignInError : public UserFacingError {
 public:
  using UserFacingError::UserFacingError;
};

class DesktopGoogleAuthService {
 public:
  static constexpr int callbackWaitMs = 180000;
  static constexpr int closeGraceMs = 250;

  // role: "student" or "teacher", passed on to the page. None when the user did not finish in
  // time, cancelled, the page reported an error or the state did not match. Throws
  // BrowserSignInError when no sign-in page could be opened (none configured included).
  static QCoro::Task<std::optional<GoogleCredential>> signIn(QString role);
  // Closes the server of a sign-in still waiting; that sign-in then ends with none.
  static QCoro::Task<> cancelPending();

  // 48 lowercase hexadecimal digits of 24 secure random bytes.
  static QString generateState();
  // The page shown in the browser after the callback.
  static QByteArray resultPage(const QString &message, bool success, const QString &title);
  static QString browserFailureMessage();
  // A sign-in page is named in the deployment settings (endpoints.desktopAuthPage or webHost).
  static bool hasSignInPage();
};
