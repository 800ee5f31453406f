// The Arabic sentences users read for the cloud layer's failures.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/cloud/cloud_error.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/desktop_google_auth_service.h"

TEST(CloudErrorText, EveryCodeTheBackendsReportHasItsOwnArabicSentence) {
  const QList<QPair<QString, QStringList>> reported = {
      {QStringLiteral("auth"),
       {"invalid-email", "weak-password", "email-already-in-use", "user-not-found", "wrong-password", "invalid-credential",
        "operation-not-allowed", "requires-recent-login", "network-request-failed", "no-current-user", "invalid-action-code",
        "unavailable", "resource-exhausted", "data-loss"}},
      {QStringLiteral("documents"),
       {"invalid-argument", "not-found", "permission-denied", "aborted", "unavailable", "resource-exhausted", "data-loss"}},
      {QStringLiteral("files"),
       {"unauthorized", "object-not-found", "invalid-argument", "canceled", "timeout", "unknown", "unavailable", "resource-exhausted"}},
  };
  static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
  for (const auto &[service, codes] : reported) {
    for (const QString &code : codes) {
      const QString sentence = cloud_error_text::sentence(service, code);
      EXPECT_NE(sentence, cloud_error_text::general()) << service.toStdString() << "/" << code.toStdString();
      EXPECT_FALSE(sentence.contains(latin)) << service.toStdString() << "/" << code.toStdString();
    }
  }
  // A service's own sentence comes before the shared one.
  EXPECT_NE(cloud_error_text::sentence(QStringLiteral("files"), QStringLiteral("invalid-argument")),
            cloud_error_text::sentence(QStringLiteral("documents"), QStringLiteral("invalid-argument")));
  EXPECT_EQ(cloud_error_text::sentence(QStringLiteral("documents"), QStringLiteral("no-such-code")), cloud_error_text::general());
}

TEST(CloudErrorText, AFailureGivesItsSentenceNeverItsRawReason) {
  using cloud_error_text::forFailure;
  EXPECT_EQ(forFailure(std::make_exception_ptr(CloudError::documents(QStringLiteral("permission-denied"), QStringLiteral("Missing ...")))),
            QStringLiteral(u"ليست لديك صلاحية لهذا الإجراء."));
  // The browser sign-in already speaks to the user in Arabic.
  const QString browser = QStringLiteral(u"تعذر فتح المتصفح");
  EXPECT_EQ(forFailure(std::make_exception_ptr(BrowserSignInError(browser.toStdString()))), browser);
  EXPECT_EQ(forFailure(std::make_exception_ptr(std::runtime_error("socket closed"))), cloud_error_text::general());
  EXPECT_EQ(forFailure(nullptr), cloud_error_text::general());
}
