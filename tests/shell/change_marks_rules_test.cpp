// The change marks under the app's rules, through the public cloud API on every backend: anybody
// (a teacher, another teacher, a guest's anonymous account, one not yet verified, somebody signed
// out, whose comments a post takes) may stamp a shard of a declared mark with the store's time
// and read it, and nothing else; and no write into a marked collection goes in without its stamp.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/clock.h"
#include "platform/cloud/change_marks.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/timestamp.h"
#include "platform/cloud/write_batch.h"
#include "shell/app_access_rules.h"
#include "support/cloud_backends.h"
#include "support/cloud_outcome.h"
#include "support/open_rules.h"
#include "support/rule_attack_table.h"
#include "support/test_root.h"

namespace {

class ChangeMarksAttacksTest : public PlatformTest, public OnEveryCloudBackend {
 protected:
  void SetUp() override {
    Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    useBackend();
    sara_ =
        await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("sara@school.eg"), QStringLiteral("secret1")))
            .uid;
    await(Cloud::auth().signOut());
  }
  void TearDown() override {
    change_marks::leaveOutStampsForTesting(false);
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
  // The shard a write of this document stamps.
  static DocumentReference shardOf(const QString &documentPath) {
    return Cloud::documents().doc(*change_marks::shardOf(
        {QStringLiteral("teachers_posts"), QStringLiteral("teachers_posts/{post}/comments")}, documentPath));
  }
  QString sara_;
  static inline int accounts_ = 0;
};

Json stamp() { return Json{{json::toStd(change_marks::kField), FieldValue::serverTimestamp()}}; }

TEST_P(ChangeMarksAttacksTest, AnyAccountStampsADeclaredMarkWithTheStoresTimeAndNothingElse) {
  for (const QString &who : {QStringLiteral("teacher"), QStringLiteral("another teacher"), QStringLiteral("guest"),
                             QStringLiteral("signed out")}) {
    SCOPED_TRACE(who.toStdString());
    actAs(who);
    await(shardOf(QStringLiteral("teachers_posts/p1")).set(stamp()));
    await(shardOf(QStringLiteral("teachers_posts/p1/comments/cZ")).set(stamp()));
    const QuerySnapshot newest = await(
        Cloud::documents()
            .collection(*change_marks::markOf({QStringLiteral("teachers_posts")}, QStringLiteral("teachers_posts")) +
                        QStringLiteral("/shards"))
            .orderBy(change_marks::kField, true)
            .limit(1)
            .get());
    ASSERT_EQ(newest.docs.size(), 1u);
    EXPECT_TRUE(Timestamp::fromJson(newest.docs.front().data.value(json::toStd(change_marks::kField), Json())));
    EXPECT_TRUE(await(shardOf(QStringLiteral("teachers_posts/p1")).get()).exists);
  }
}

TEST_P(ChangeMarksAttacksTest, AttacksOnTheMarksAreRefused) {
  const Json withMore = Json{{json::toStd(change_marks::kField), FieldValue::serverTimestamp()}, {"note", "x"}};
  // An hour ahead, so a mark would stay "moved" while nothing changes.
  const Json pickedTime =
      Json{{json::toStd(change_marks::kField),
            Timestamp::fromMicros(Timestamp::now().microsSinceEpoch() + 3600LL * 1000000).toJson()}};
  const DocumentReference posts = shardOf(QStringLiteral("teachers_posts/p1"));
  // Built outside the coroutines: g++ 12 mishandles braced initialisers inside them.
  const auto set = [](DocumentReference target, Json data) {
    return [target, data]() -> QCoro::Task<> { co_await target.set(data); };
  };
  const auto stampAt = [&](const QString &path) { return set(Cloud::documents().doc(path), stamp()); };
  const auto removeShard = [posts]() -> QCoro::Task<> { co_await posts.remove(); };
  const auto listMarks = []() -> QCoro::Task<> {
    co_await Cloud::documents().collection(change_marks::kCollection).get();
  };
  std::vector<RuleAttack> attacks;
  const auto row = [&](const QString &who, const char *what, std::function<QCoro::Task<>()> attempt) {
    attacks.push_back({who, QString::fromLatin1(what), posts.path(), std::move(attempt)});
  };
  for (const QString &who : {QStringLiteral("teacher"), QStringLiteral("guest"), QStringLiteral("signed out")}) {
    row(who, "a field besides the time", set(posts, withMore));
    row(who, "a time of the writer's choosing", set(posts, pickedTime));
    row(who, "the mark of an undeclared collection", stampAt(QStringLiteral("change_marks/students/shards/s0")));
    row(who, "a mark one level off", stampAt(QStringLiteral("change_marks/teachers_posts~p1/shards/s0")));
    row(who, "a shard besides the four", stampAt(QStringLiteral("change_marks/teachers_posts/shards/s4")));
    row(who, "a mark with no shard", stampAt(QStringLiteral("change_marks/teachers_posts")));
    row(who, "removing a shard", removeShard);
    row(who, "listing the marks", listMarks);
  }
  // Each refusal finds a shard there to change or remove.
  actAs(QStringLiteral("another teacher"));
  await(posts.set(stamp()));
  expectRefused(attacks, actAs);
}

// A client that leaves the stamp out, or stamps another shard, writes nothing into a marked
// collection: its change would stay unseen by every idle list.
TEST_P(ChangeMarksAttacksTest, AWriteIntoAMarkedCollectionWithoutItsStampIsRefused) {
  // Another teacher's own block, to remove.
  const QString block = QStringLiteral("teacher_blocks/") + sara_ + QStringLiteral("__key_mona");
  CloudRules::install(openRulesForTesting());
  await(Cloud::documents().doc(block).set(
      Json{{"teacherUid", json::toStd(sara_)}, {"blockedKey", "key_mona"}, {"createdAt", "2026-12-15"}}));
  installAppAccessRules();
  const auto material = [](const QString &id) {
    return [id]() -> QCoro::Task<> {
      const std::optional<CloudUser> user = Cloud::auth().currentUser();
      const QString uid = user ? user->uid : QStringLiteral("nobody");
      const Json fields{{"uid", json::toStd(uid)},
                        {"status", "pending"},
                        {"rejection_reason", nullptr},
                        {"published_drive_url", nullptr}};
      co_await Cloud::documents().doc(QStringLiteral("submissions/") + id).set(fields);
    };
  };
  const auto withAnotherShard = []() -> QCoro::Task<> {
    const QString uid = Cloud::auth().currentUser()->uid;
    const Json fields{{"uid", json::toStd(uid)},
                      {"status", "pending"},
                      {"rejection_reason", nullptr},
                      {"published_drive_url", nullptr}};
    const Json stamped = stamp();
    WriteBatch batch = Cloud::documents().batch();
    batch.set(Cloud::documents().doc(QStringLiteral("submissions/m0")), fields);  // its shard is s0
    batch.set(Cloud::documents().doc(QStringLiteral("change_marks/submissions/shards/s3")), stamped);
    co_await batch.commit();
  };
  const auto removeBlock = [block]() -> QCoro::Task<> { co_await Cloud::documents().doc(block).remove(); };

  // Stamped, as every client of the app stamps them, they go in.
  actAs(QStringLiteral("teacher"));
  await(material(QStringLiteral("m1"))());

  change_marks::leaveOutStampsForTesting(true);
  std::vector<RuleAttack> attacks;
  const auto row = [&](const QString &who, const char *what, const QString &path,
                       std::function<QCoro::Task<>()> attempt) {
    attacks.push_back({who, QString::fromLatin1(what), path, std::move(attempt)});
  };
  row(QStringLiteral("teacher"), "material sent without its stamp", QStringLiteral("submissions/m2"),
      material(QStringLiteral("m2")));
  row(QStringLiteral("teacher"), "material sent with another shard's stamp", QStringLiteral("submissions/m0"),
      withAnotherShard);
  row(QStringLiteral("another teacher"), "a block removed without its stamp", block, removeBlock);
  row(QStringLiteral("guest"), "material sent without its stamp", QStringLiteral("submissions/m3"),
      material(QStringLiteral("m3")));
  row(QStringLiteral("signed out"), "material sent without its stamp", QStringLiteral("submissions/m4"),
      material(QStringLiteral("m4")));
  expectRefused(attacks, actAs);
  change_marks::leaveOutStampsForTesting(false);
  actAs(QStringLiteral("another teacher"));
  await(removeBlock());
}

ON_EVERY_CLOUD_BACKEND(ChangeMarksAttacksTest);

}  // namespace
