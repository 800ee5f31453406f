// What a pupil sends the maintainers is kept on the computer first: a cloud that cannot be
// reached costs only the cloud copy, and the answer and the log say so.
#include <gtest/gtest.h>

#include <functional>

#include "library/feedback_service.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/loopback_http_server.h"
#include "platform/core/preferences.h"
#include "support/cloud_backends.h"
#include "support/coro.h"
#include "support/fake_firebase.h"
#include "support/log_capture.h"
#include "support/test_root.h"

namespace {

class FeedbackServiceTest : public PlatformTest {
 protected:
  // The online backend aimed at a port where nothing listens any more: every call meets a
  // refused connection.
  void useUnreachableCloud() {
    LoopbackHttpServer closed;
    ASSERT_TRUE(closed.listen());
    CloudOptions options = fake_.options();
    options.emulatorHost = closed.url().toString();
    options.requestTimeoutMs = 300;
    closed.close();
    installCloudBackend({"unreachable", [options] { return CloudApp::initialize(options); }});
  }
  static QStringList stored(const QString &key) { return Preferences::getStringList(key).value_or(QStringList()); }

  FakeFirebase fake_;
};

TEST_F(FeedbackServiceTest, WithoutTheCloudTheTraceIsKeptAndTheAnswerIsFalse) {
  useUnreachableCloud();
  LogCapture log;
  const struct {
    std::optional<QString> grade;
    QString trace;
  } requests[] = {
      {std::nullopt, QStringLiteral("Gem 2")},
      {QStringLiteral(u"عام"), QStringLiteral(u"عام: Gem 2")},
      {QString(), QStringLiteral("Gem 2")},
  };
  QStringList traces;
  for (const auto &r : requests) {
    EXPECT_FALSE(runTask(FeedbackService::submitBookRequest(r.grade, QStringLiteral("Gem 2"))));
    traces << r.trace;
  }
  EXPECT_EQ(stored(QStringLiteral("saved_book_requests")), traces);

  EXPECT_FALSE(runTask(FeedbackService::reportBrokenLink(QStringLiteral("p1"), QStringLiteral("Unit 1"), std::nullopt,
                                                         QStringLiteral("https://blog.test/p1"), std::nullopt)));
  const QStringList reports = stored(QStringLiteral("broken_link_reports"));
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports.first().startsWith(QStringLiteral("p1|Unit 1|"))) << reports.first().toStdString();

  const QList<LoggedMessage> lines = log.in(QStringLiteral("tarnavelo.library"));
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines.first().text.contains(QStringLiteral("submitBookRequest error: ")));
  EXPECT_TRUE(lines.last().text.contains(QStringLiteral("reportBrokenLink error: ")));
}

}  // namespace
