// The Arabic sentences users read for the cloud layer's failures.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/cloud/cloud_error.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/cloud/cloud_log.h"
#include "platform/core/desktop_google_auth_service.h"
#include "platform/core/log.h"
#include "platform/core/user_facing_error.h"

TEST(CloudErrorText, EveryCodeTheBackendsReportHasItsOwnArabicSentence) {
  const QList<QPair<QString, QStringList>> reported = {
      {QStringLiteral("auth"),
       {"invalid-email", "weak-password", "email-already-in-use", "user-not-found", "wrong-password",
        "invalid-credential", "operation-not-allowed", "requires-recent-login", "network-request-failed",
        "no-current-user", "invalid-action-code", "unavailable", "resource-exhausted", "data-loss", "too-many-requests",
        "user-disabled", "user-token-expired"}},
      {QStringLiteral("documents"),
       {"invalid-argument", "not-found", "permission-denied", "aborted", "unavailable", "resource-exhausted",
        "data-loss", "deadline-exceeded", "unauthenticated", "already-exists", "failed-precondition"}},
      {QStringLiteral("files"),
       {"unauthorized", "unauthenticated", "object-not-found", "invalid-argument", "canceled", "timeout", "unknown",
        "unavailable", "resource-exhausted", "quota-exceeded", "deadline-exceeded"}},
  };
  static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
  static const QRegularExpression arabic(QStringLiteral("[\\x{0621}-\\x{064A}]"));
  for (const bool online : {false, true}) {
    cloud_error_text::setOnlineCloud(online);
    for (const auto &[service, codes] : reported) {
      for (const QString &code : codes) {
        const QString sentence = cloud_error_text::sentence(service, code);
        EXPECT_NE(sentence, cloud_error_text::general()) << service.toStdString() << "/" << code.toStdString();
        EXPECT_FALSE(sentence.contains(latin)) << service.toStdString() << "/" << code.toStdString();
        EXPECT_TRUE(sentence.contains(arabic)) << service.toStdString() << "/" << code.toStdString();
      }
    }
  }
  // Offline on the online cloud is not a broken store on this computer, nor its refusal of more
  // requests for now a full disk, nor a file or data it failed on something on this computer.
  const std::pair<const char *, const char *> meantOtherwiseOnline[] = {{"documents", "unavailable"},
                                                                        {"files", "unavailable"},
                                                                        {"documents", "resource-exhausted"},
                                                                        {"files", "unknown"},
                                                                        {"documents", "data-loss"}};
  for (const auto &[service, code] : meantOtherwiseOnline) {
    cloud_error_text::setOnlineCloud(true);
    const QString online = cloud_error_text::sentence(QString::fromLatin1(service), QString::fromLatin1(code));
    cloud_error_text::setOnlineCloud(false);
    EXPECT_NE(online, cloud_error_text::sentence(QString::fromLatin1(service), QString::fromLatin1(code)))
        << service << "/" << code;
  }
  // A service's own sentence comes before the shared one.
  EXPECT_NE(cloud_error_text::sentence(QStringLiteral("files"), QStringLiteral("invalid-argument")),
            cloud_error_text::sentence(QStringLiteral("documents"), QStringLiteral("invalid-argument")));
  EXPECT_EQ(cloud_error_text::sentence(QStringLiteral("documents"), QStringLiteral("no-such-code")),
            cloud_error_text::general());
}

TEST(CloudErrorText, AFailureGivesItsSentenceNeverItsRawReason) {
  using cloud_error_text::forFailure;
  const QString browser = QStringLiteral(u"تعذر فتح المتصفح");
  const QString refusal = QStringLiteral(u"يرجى كتابة رسالتك أو تقييمك أولاً");
  const struct {
    const char *what;
    std::exception_ptr failure;
    QString shown;
  } cases[] = {
      {"a cloud code",
       std::make_exception_ptr(
           CloudError::documents(QStringLiteral("permission-denied"), QStringLiteral("Missing rule at /x"))),
       QStringLiteral(u"ليست لديك صلاحية لهذا الإجراء.")},
      // Failures written for the user already speak Arabic and pass as they are.
      {"the browser sign-in", std::make_exception_ptr(BrowserSignInError(browser.toStdString())), browser},
      {"a refusal for the user", std::make_exception_ptr(UserFacingError(refusal)), refusal},
      // Technical texts (paths, addresses, library messages) never do.
      {"a technical text", std::make_exception_ptr(std::runtime_error("socket closed: /home/x/cloud.sqlite")),
       cloud_error_text::general()},
      {"not a std::exception", std::make_exception_ptr(42), cloud_error_text::general()},
      {"nothing", nullptr, cloud_error_text::general()},
  };
  for (const auto &c : cases) EXPECT_EQ(forFailure(c.failure), c.shown) << c.what;
  EXPECT_EQ(cloud_error_text::failureCode(cases[0].failure), QStringLiteral("permission-denied"));
  EXPECT_TRUE(cloud_error_text::failureCode(cases[3].failure).isEmpty());
}

TEST(CloudErrorText, TheCurrentFailureLogsItsTechnicalTextAndShowsItsSentence) {
  QStringList lines;
  logging::setSinkForTesting([&](const QString &line) { lines << line; });
  QString shown;
  try {
    throw std::runtime_error("disk I/O error");
  } catch (...) {
    shown = cloud_error_text::forCurrentFailure(lcPlatformCloud(), QStringLiteral("Screen save"));
  }
  logging::setSinkForTesting(nullptr);
  EXPECT_EQ(shown, cloud_error_text::general());
  EXPECT_EQ(lines, QStringList{QStringLiteral("Screen save error: disk I/O error")});
}
