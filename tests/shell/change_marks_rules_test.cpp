// The change marks under the app's rules, through the public cloud API on every backend: any
// account (a teacher, another teacher, a guest's anonymous account, one not yet verified) may
// stamp a declared mark with the store's time and read it, and nothing else; signed out, nobody
// stamps one.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/clock.h"
#include "platform/cloud/change_marks.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/timestamp.h"
#include "support/cloud_backends.h"
#include "support/cloud_outcome.h"
#include "support/rule_attack_table.h"
#include "support/test_root.h"

namespace {

class ChangeMarksAttacksTest : public PlatformTest, public OnEveryCloudBackend {
 protected:
  void SetUp() override {
    Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    useBackend();
    await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("sara@school.eg"), QStringLiteral("secret1")));
    await(Cloud::auth().signOut());
  }
  void TearDown() override {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    Clock::resetForTesting();
  }
  // Signs in as one of the table's actors: "teacher" (a new account each time it is asked,
  // never verified), "another teacher", "guest" or "signed out".
  static void actAs(const QString &who) {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    if (who == QLatin1String("teacher"))
      await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("t%1@school.eg").arg(++accounts_),
                                                         QStringLiteral("secret1")));
    if (who == QLatin1String("another teacher"))
      await(Cloud::auth().signInWithEmailAndPassword(QStringLiteral("sara@school.eg"), QStringLiteral("secret1")));
    if (who == QLatin1String("guest")) await(Cloud::auth().signInAnonymously());
  }
  static DocumentReference mark(const QString &collectionPath) {
    return Cloud::documents().doc(*change_marks::markOf(
        {QStringLiteral("teachers_posts"), QStringLiteral("teachers_posts/{post}/comments")}, collectionPath));
  }
  static inline int accounts_ = 0;
};

Json stamp() { return Json{{json::toStd(change_marks::kField), FieldValue::serverTimestamp()}}; }

TEST_P(ChangeMarksAttacksTest, AnyAccountStampsADeclaredMarkWithTheStoresTimeAndNothingElse) {
  for (const QString &who : {QStringLiteral("teacher"), QStringLiteral("another teacher"), QStringLiteral("guest")}) {
    SCOPED_TRACE(who.toStdString());
    actAs(who);
    await(mark(QStringLiteral("teachers_posts")).set(stamp()));
    await(mark(QStringLiteral("teachers_posts/p1/comments")).set(stamp()));
    const DocumentSnapshot read = await(mark(QStringLiteral("teachers_posts")).get());
    EXPECT_TRUE(read.exists);
    EXPECT_TRUE(Timestamp::fromJson(read.data.value(json::toStd(change_marks::kField), Json())).has_value());
  }
  actAs(QStringLiteral("signed out"));
  EXPECT_TRUE(await(mark(QStringLiteral("teachers_posts")).get()).exists);
}

TEST_P(ChangeMarksAttacksTest, AttacksOnTheMarksAreRefused) {
  const Json withMore = Json{{json::toStd(change_marks::kField), FieldValue::serverTimestamp()}, {"note", "x"}};
  // An hour ahead, so a mark would stay "moved" while nothing changes.
  const Json pickedTime =
      Json{{json::toStd(change_marks::kField),
            Timestamp::fromMicros(Timestamp::now().microsSinceEpoch() + 3600LL * 1000000).toJson()}};
  const DocumentReference posts = mark(QStringLiteral("teachers_posts"));
  // Built outside the coroutines: g++ 12 mishandles braced initialisers inside them.
  const auto set = [](DocumentReference target, Json data) {
    return [target, data]() -> QCoro::Task<> { co_await target.set(data); };
  };
  const auto stampOf = [&](const QString &id) {
    return set(Cloud::documents().doc(change_marks::kCollection + QLatin1Char('/') + id), stamp());
  };
  const auto removeMark = [posts]() -> QCoro::Task<> { co_await posts.remove(); };
  const auto listMarks = []() -> QCoro::Task<> {
    co_await Cloud::documents().collection(change_marks::kCollection).get();
  };
  std::vector<RuleAttack> attacks;
  const auto row = [&](const QString &who, const char *what, std::function<QCoro::Task<>()> attempt) {
    attacks.push_back({who, QString::fromLatin1(what), posts.path(), std::move(attempt)});
  };
  for (const QString &who : {QStringLiteral("teacher"), QStringLiteral("guest")}) {
    row(who, "a field besides the time", set(posts, withMore));
    row(who, "a time of the writer's choosing", set(posts, pickedTime));
    row(who, "the mark of an undeclared collection", stampOf(QStringLiteral("students")));
    row(who, "a mark one level off", stampOf(QStringLiteral("teachers_posts~p1")));
    row(who, "removing a mark", removeMark);
    row(who, "listing the marks", listMarks);
  }
  row(QStringLiteral("signed out"), "stamping a mark", set(posts, stamp()));
  // Each refusal finds a mark there to change or remove.
  actAs(QStringLiteral("another teacher"));
  await(posts.set(stamp()));
  expectRefused(attacks, actAs);
}

ON_EVERY_CLOUD_BACKEND(ChangeMarksAttacksTest);

}  // namespace
