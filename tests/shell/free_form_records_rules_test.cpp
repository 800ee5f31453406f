// The records anybody may send (usage counters, book requests, broken-link reports, content
// reports) under the app's rules, through the public cloud API: the app's own writers get
// through, signed in or not, and a client that bypasses the app can add no field, no oversized
// text and no value of another kind, and can neither read, change nor remove what was sent
// (signed in, as a guest's anonymous account or signed out, on every backend).
#include <gtest/gtest.h>

#include <functional>

#include "community/feed_local_state.h"
#include "library/feedback_service.h"
#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/timestamp.h"
#include "shell/app_analytics_service.h"
#include "support/cloud_outcome.h"
#include "support/cloud_backends.h"
#include "support/cloud_seed.h"
#include "support/test_root.h"

namespace {

class FreeFormRecordsRulesTest : public PlatformTest {
 protected:
  void SetUp() override { Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(10, 0))); }
  void TearDown() override {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    Clock::resetForTesting();
  }
  static QString signUp(const QString &email) {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    return await(Cloud::auth().createUserWithEmailAndPassword(email, QStringLiteral("secret1"))).uid;
  }
};

class FreeFormRecordsAttacksTest : public FreeFormRecordsRulesTest, public OnEveryCloudBackend {
 protected:
  void SetUp() override {
    FreeFormRecordsRulesTest::SetUp();
    useBackend();
  }
};

// One valid record of each collection, as the app writes it.
struct Collection {
  QString path;  // where records are added
  Json record;
  const char *longText;  // a text field of bounded length
};

std::vector<Collection> collections() {
  return {
      {QStringLiteral("app_telemetry/daily_2026-12-15/events"),
       Json{{"date", "2026-12-15"}, {"event", "tab_teacher_studio"}, {"createdAt", FieldValue::serverTimestamp()}},
       "event"},
      {QStringLiteral("book_requests"),
       Json{{"request", "Grammar book"},
            {"grade", "s1"},
            {"status", "new"},
            {"createdAt", FieldValue::serverTimestamp()}},
       "request"},
      {QStringLiteral("broken_links"),
       Json{{"postId", "p1"},
            {"postTitle", "Unit 1"},
            {"articleUrl", "https://blog.example/p1"},
            {"status", "pending"},
            {"reportedAt", FieldValue::serverTimestamp()}},
       "articleUrl"},
      {QStringLiteral("reports"),
       Json{{"type", "post"},
            {"targetId", "p1"},
            {"snippet", "text"},
            {"reason", "spam"},
            {"status", "pending"},
            {"createdAt", FieldValue::serverTimestamp()}},
       "snippet"},
  };
}

Json with(Json record, const char *field, Json value) {
  record[field] = std::move(value);
  return record;
}

TEST_F(FreeFormRecordsRulesTest, TheAppsWritersGetThroughSignedInOrNot) {
  for (const bool signedIn : {false, true}) {
    SCOPED_TRACE(signedIn ? "signed in" : "signed out");
    if (signedIn) signUp(QStringLiteral("mona@school.eg"));
    runTask(AppAnalyticsService::recordAsync(QStringLiteral("booking_open_sheet"), QString(300, QLatin1Char('x'))));
    EXPECT_TRUE(runTask(FeedbackService::submitBookRequest(QStringLiteral("s1"), QString(3000, QLatin1Char('b')))));
    EXPECT_TRUE(runTask(FeedbackService::reportBrokenLink(QStringLiteral("p1"), QStringLiteral("Unit 1"), std::nullopt,
                                                          QStringLiteral("https://blog.example/p1"),
                                                          QStringLiteral("https://files.example/1.pdf"))));
    runTask(ReportService::reportPost(QStringLiteral("p%1").arg(signedIn), QStringLiteral("Sara"),
                                      QString(5000, QLatin1Char('s')), QStringLiteral("spam"),
                                      QStringLiteral(" note ")));
  }
  for (const Collection &c : collections()) EXPECT_EQ(listAsOperator(c.path).size(), 2) << c.path.toStdString();
  // Long texts are cut to what the rules take, never refused.
  const Json request = listAsOperator(QStringLiteral("book_requests")).front().data;
  EXPECT_EQ(json::string(request, "request").size(), 2000);
}

TEST_P(FreeFormRecordsAttacksTest, AttacksOnSentRecordsAreRefused) {
  const QString mona = signUp(QStringLiteral("mona@school.eg"));
  const QString denied = QStringLiteral("permission-denied");
  for (const Collection &c : collections()) {
    SCOPED_TRACE(c.path.toStdString());
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    const CollectionReference records = Cloud::documents().collection(c.path);
    const DocumentReference sent = await(records.add(c.record));
    const QString tooLong(c.path.startsWith(QLatin1String("app_")) ? 121 : 2001, QLatin1Char('x'));
    // Built outside the coroutines: g++ 12 mishandles braced initialisers inside them.
    const char *time = c.path == QLatin1String("broken_links") ? "reportedAt" : "createdAt";
    const Json unnamed = with(c.record, "payload", "x");
    const Json oversized = with(c.record, c.longText, json::toStd(tooLong));
    const Json mapInText = with(c.record, c.longText, Json::object({{"a", "b"}}));
    const Json mapInTime = with(c.record, time, Json::object({{"huge", std::string(100, 'x')}}));
    // A date the writer picked (a year ahead), not the store's.
    const Json pickedTime =
        with(c.record, time,
             Timestamp::fromMicros(Timestamp::now().microsSinceEpoch() + 365LL * 24 * 3600 * 1000000).toJson());
    const struct {
      const char *name;
      std::function<QCoro::Task<>()> act;
    } attacks[] = {
        {"an unnamed field", [&]() -> QCoro::Task<> { co_await records.add(unnamed); }},
        {"a text over its length", [&]() -> QCoro::Task<> { co_await records.add(oversized); }},
        {"a map in a text field", [&]() -> QCoro::Task<> { co_await records.add(mapInText); }},
        {"a map in the time field", [&]() -> QCoro::Task<> { co_await records.add(mapInTime); }},
        {"a date in the future", [&]() -> QCoro::Task<> { co_await records.add(pickedTime); }},
        {"reading a record", [&]() -> QCoro::Task<> { co_await sent.get(); }},
        {"listing the records", [&]() -> QCoro::Task<> { co_await records.get(); }},
        {"changing a record", [&]() -> QCoro::Task<> { co_await sent.set(c.record, SetOptions::withMerge()); }},
        {"removing a record", [&]() -> QCoro::Task<> { co_await sent.remove(); }},
    };
    for (const char *who : {"signed out", "anonymous", "signed in"}) {
      if (who == std::string("anonymous")) await(Cloud::auth().signInAnonymously());
      if (who == std::string("signed in"))
        await(Cloud::auth().signInWithEmailAndPassword(QStringLiteral("mona@school.eg"), QStringLiteral("secret1")));
      for (const auto &a : attacks) EXPECT_EQ(failureCode(a.act()), denied) << a.name << ", " << who;
    }
  }
  // Named in another account's name, with another status, or under another day.
  signUp(QStringLiteral("sara@school.eg"));
  const Collection books = collections()[1];
  EXPECT_EQ(
      failureCode(Cloud::documents().collection(books.path).add(with(books.record, "senderUid", json::toStd(mona)))),
      denied);
  EXPECT_EQ(failureCode(Cloud::documents().collection(books.path).add(with(books.record, "status", "done"))), denied);
  const Collection reports = collections()[3];
  EXPECT_EQ(failureCode(Cloud::documents().collection(reports.path).add(with(reports.record, "status", "resolved"))),
            denied);
  EXPECT_EQ(
      failureCode(Cloud::documents().collection(reports.path).add(with(reports.record, "actorUid", json::toStd(mona)))),
      denied);
  const Collection telemetry = collections()[0];
  EXPECT_EQ(
      failureCode(
          Cloud::documents().collection(QStringLiteral("app_telemetry/daily_2026-12-14/events")).add(telemetry.record)),
      denied);
  EXPECT_EQ(
      failureCode(Cloud::documents().doc(QStringLiteral("app_telemetry/daily_2026-12-15")).set(Json{{"events.x", 99}})),
      denied);
}

ON_EVERY_CLOUD_BACKEND(FreeFormRecordsAttacksTest);

}  // namespace
