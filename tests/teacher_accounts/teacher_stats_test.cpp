// Follow and like counters: the fixed flag hash, the counter record, the local flag rules,
// the shared document under the app's rules and the device cache.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/document_reference.h"
#include "platform/cloud/field_value.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "teacher_cloud_test.h"
#include "support/cloud_outcome.h"
#include "platform/cloud/write_batch.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "support/verified_address.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_stats_service.h"

namespace {

// The expected decimals are those of 64-bit FNV-1a, so "a" gives 12638187200555641996. The
// preference keys built from the hash are stored on the device, so a changed hash would leave
// flags saved earlier under names that are no longer looked up.
TEST(TeacherStatsHash, IsTheDocumentedFnvOfTheKeyAsPassed) {
  EXPECT_EQ(TeacherStatsService::keyHash(QString()), QStringLiteral("14695981039346656037"));
  EXPECT_EQ(TeacherStatsService::keyHash(QStringLiteral("a")), QStringLiteral("12638187200555641996"));
  EXPECT_EQ(TeacherStatsService::keyHash(QStringLiteral(u"سامي وليد")), QStringLiteral("3631874802281377694"));
  EXPECT_EQ(TeacherStatsService::followPrefKey(QStringLiteral(u"مستر/سامي")),
            QStringLiteral("follow_teacher_15789105171044044849"));
  EXPECT_EQ(TeacherStatsService::likeSyncedPrefKey(QStringLiteral("a")),
            QStringLiteral("like_synced_12638187200555641996"));
  // Outer spaces are trimmed and the slash becomes an underscore, because a slash inside a
  // document id would split the path into further segments.
  EXPECT_EQ(TeacherStatsService::sanitizeDocId(QStringLiteral(u" مستر/سامي ")), QStringLiteral(u"مستر_سامي"));
}

// Numbers are cut to whole counts and held between 0 and maxCount: 3.7 reads as 3, -5 as 0 and
// 1000000000000 as maxCount. A null or an absent key counts as 0. 1e300 needs the bound applied
// before any conversion, since casting it to an integer type is undefined in C++.
TEST(TeacherStatsRecord, ReadsClampsAndRefusesWhatIsNoNumber) {
  const struct {
    Json map;
    TeacherStats expected;
  } cases[] = {
      {Json::object(), {0, 0}},
      {Json{{"followers", 3.7}, {"likes", -5}}, {3, 0}},
      {Json{{"followers", nullptr}, {"likes", 1000000000000LL}}, {0, TeacherStats::maxCount}},
      {Json{{"followers", 1e300}}, {TeacherStats::maxCount, 0}},
  };
  for (const auto &c : cases) EXPECT_EQ(TeacherStats::fromMap(c.map), c.expected) << c.map.dump();
  EXPECT_EQ(TeacherStats::fromMap(std::nullopt), TeacherStats::zero());
  // Text is refused even when it spells a number, so a malformed record raises an error instead of
  // reading as zero likes.
  EXPECT_THROW(TeacherStats::fromMap(Json{{"likes", "7"}}), std::invalid_argument);
  // copyWith holds its arguments to the same range: -4 becomes 0 and 2000000000 becomes 999999999,
  // which is also the value of maxCount.
  EXPECT_EQ(TeacherStats({2, 3}).copyWith(-4, 2000000000).toString(),
            QStringLiteral("TeacherStats(followers: 0, likes: 999999999)"));
  // A step up from the maximum stays at the maximum, so the counter neither wraps nor leaves its
  // range.
  EXPECT_EQ(TeacherStatsService::applyDelta(TeacherStats::maxCount, 1), TeacherStats::maxCount);
}

// The service is used through static calls, so what it remembers lasts from one test to the next
// in the same process. Resetting it on both sides of a test keeps counts cached by one from
// reaching another.
class TeacherStatsTest : public TeacherCloudTest {
 protected:
  void SetUp() override {
    TeacherCloudTest::SetUp();
    TeacherStatsService::resetForTesting();
  }
  void TearDown() override { TeacherStatsService::resetForTesting(); }

  // A follow or a like counts for an account whose address is verified.
  QString signIn(const QString &email, bool verified = true) {
    Auth &auth = Cloud::auth();
    // The helper can be called again with a session still open; that session is ended first, so
    // the uid returned belongs to the address asked for.
    if (auth.currentUser()) runTask(auth.signOut());
    // capture hands a failed creation back as a value instead of an exception. An address that
    // already has an account therefore goes on to a plain sign-in with the same password, and a
    // test can return to an earlier user.
    auto created = runTask(capture(auth.createUserWithEmailAndPassword(email, QStringLiteral("secret1"))));
    const QString uid = created.value ? created.value->uid
                                      : runTask(auth.signInWithEmailAndPassword(email, QStringLiteral("secret1"))).uid;
    // Passing false skips the verification step but doesn't undo an earlier one.
    if (verified && !auth.currentUser()->emailVerified) verifySignedInAddress();
    return uid;
  }
  qint64 cachedFollowers(const QString &key) {
    // A key with no cache entry reads as 0 here, so a test that must tell an absent entry from a
    // zero count has to call getCached itself.
    return TeacherStatsService::getCached(key).value_or(TeacherStats::zero()).followers;
  }
  qint64 cachedLikes(const QString &key) {
    return TeacherStatsService::getCached(key).value_or(TeacherStats::zero()).likes;
  }
  // Setting a state can leave a remote change running after the call has returned. The macro keeps
  // the event loop turning until the count of such changes is zero, for at most 30 seconds; the
  // shared document is compared only after that.
  void settle() { QTRY_VERIFY_WITH_TIMEOUT(TeacherStatsService::remoteChangesInFlight() == 0, 30000); }
  Json stored(const QString &docId) { return readAsOperator(QStringLiteral("teacher_stats/") + docId).data; }
};

TEST_F(TeacherStatsTest, FollowAndLikeCountByTheirOwnRules) {
  const QString key = QStringLiteral(u"سامي وليد");
  // The steps share one key and build on each other, so their order matters. Followers run 5, 6,
  // 6, 5, 5, and likes then run 5, 6, 6, 5, 4. The two rules differ at the end: a repeated
  // unfollow changes nothing, while a repeated unlike takes one more away.
  const struct {
    const char *name;
    bool follow;  // else like
    bool on;
    qint64 followersChange, likesChange;
  } steps[] = {
      {"first follow", true, true, 1, 0}, {"follow again", true, true, 0, 0},
      {"unfollow", true, false, -1, 0},   {"unfollow again", true, false, 0, 0},
      {"first like", false, true, 0, 1},  {"like again", false, true, 0, 0},
      {"unlike", false, false, 0, -1},    {"an unlike once synced counts again", false, false, 0, -1},
  };
  // Starting from 5 keeps the decreases away from the lower bound of 0, where a wrong extra step
  // down would be hidden. It also makes sure the entry exists, which the dereferences in the loop
  // rely on.
  TeacherStatsService::updateCached(key, {5, 5});
  for (const auto &step : steps) {
    const TeacherStats before = *TeacherStatsService::getCached(key);
    if (step.follow) {
      runTask(TeacherStatsService::setFollowState(step.on, key));
    } else {
      runTask(TeacherStatsService::setLikeState(step.on, key));
    }
    const TeacherStats after = *TeacherStatsService::getCached(key);
    EXPECT_EQ(after.followers - before.followers, step.followersChange) << step.name;
    EXPECT_EQ(after.likes - before.likes, step.likesChange) << step.name;
  }
  EXPECT_FALSE(runTask(TeacherStatsService::isLikedLocal(key)));
  EXPECT_FALSE(runTask(TeacherStatsService::isFollowingLocal(key)));
  settle();
}

TEST_F(TeacherStatsTest, AFollowFoundOnlyInTheListCountsOnFollowAndNotOnUnfollow) {
  const QString key = QStringLiteral(u"مستر/سامي");
  // The teacher stands in the followed list but has no synced flag. The list alone is enough for
  // isFollowingLocal, yet following again still counts, taking the cached number from 0 to 1.
  Preferences::setStringList(QStringLiteral("all_followed_teachers"), {key});
  EXPECT_TRUE(runTask(TeacherStatsService::isFollowingLocal(key)));
  runTask(TeacherStatsService::setFollowState(true, key));
  EXPECT_EQ(cachedFollowers(key), 1);
  // The cache entry is found under the sanitized spelling too, so both forms of the name share one
  // count.
  EXPECT_TRUE(TeacherStatsService::getCached(QStringLiteral(u"مستر_سامي")));

  // Dropping the synced flag leaves the follow in the list alone. The unfollow then removes the
  // list entry but keeps the count at 1, since there is no counted follow to take back.
  Preferences::remove(TeacherStatsService::followSyncedPrefKey(key));
  runTask(TeacherStatsService::setFollowState(false, key));
  EXPECT_EQ(cachedFollowers(key), 1);
  EXPECT_FALSE(Preferences::getStringList(QStringLiteral("all_followed_teachers"))->contains(key));
  settle();
}

TEST_F(TeacherStatsTest, AnEmptyKeyChangesNothing) {
  for (const QString &blank : {QString(), QStringLiteral("  ")}) {
    runTask(TeacherStatsService::setFollowState(true, blank));
    runTask(TeacherStatsService::setLikeState(true, blank));
    EXPECT_FALSE(TeacherStatsService::getCached(blank));
    EXPECT_FALSE(runTask(TeacherStatsService::isFollowingLocal(blank)));
    EXPECT_FALSE(runTask(TeacherStatsService::isLikedLocal(blank)));
    QList<TeacherStats> seen;
    // The check follows at once, without running the event loop, so a blank key has to deliver its
    // single zero record during the call itself.
    TeacherStatsService::watchStats(blank, nullptr, [&](const TeacherStats &stats) { seen.append(stats); });
    EXPECT_EQ(seen, QList<TeacherStats>{TeacherStats::zero()});
  }
  EXPECT_FALSE(Preferences::containsKey(QStringLiteral("all_followed_teachers")));
}

// One account counts once: its mark under the teacher's document makes a follow from a
// second device (fresh local flags) change nothing, and an unfollow brings the count back.
TEST_F(TeacherStatsTest, TheSharedCounterCountsEachAccountOnce) {
  const QString key = QStringLiteral(u"حازم الشريف");
  signIn(QStringLiteral("visitor@b.c"));
  runTask(TeacherStatsService::setFollowState(true, key));
  settle();
  EXPECT_EQ(stored(key)["followers"], 1);
  EXPECT_FALSE(stored(key).contains("teacherName")) << "the counters hold no name a writer chose";

  // Clearing the preferences and the service's memory puts the account on what looks like a new
  // device. The follow is new to the local flags, and only the mark in the cloud keeps the shared
  // count at 1.
  Preferences::clear();
  TeacherStatsService::resetForTesting();
  runTask(TeacherStatsService::setFollowState(true, key));
  settle();
  EXPECT_EQ(stored(key)["followers"], 1);

  signIn(QStringLiteral("second@b.c"));
  // Without this the first account's flags would still be on the device, and the second account's
  // follow would look like a repeat.
  Preferences::clear();
  runTask(TeacherStatsService::setFollowState(true, key));
  runTask(TeacherStatsService::setLikeState(true, key));
  settle();
  EXPECT_EQ(stored(key)["followers"], 2);
  EXPECT_EQ(stored(key)["likes"], 1);
  runTask(TeacherStatsService::setFollowState(false, key));
  settle();
  EXPECT_EQ(stored(key)["followers"], 1);

  // An unlike the account never counted (synced on this device, unknown to the cloud)
  // takes nothing away, not even on a teacher without counters yet.
  Preferences::setBool(TeacherStatsService::likeSyncedPrefKey(QStringLiteral("new teacher")), true);
  runTask(TeacherStatsService::setLikeState(false, QStringLiteral("new teacher")));
  settle();
  EXPECT_FALSE(readAsOperator(QStringLiteral("teacher_stats/new teacher")).exists);
  EXPECT_EQ(stored(key)["likes"], 1);
}

TEST_F(TeacherStatsTest, TheRulesRefuseBigStepsOtherFieldsAndAnothersMark) {
  const QString key = QStringLiteral("t1");
  // Both counters start at 4, which gives the refused writes something to damage and the final
  // check a known base.
  seedDocument(QStringLiteral("teacher_stats/t1"), Json{{"followers", 4}, {"likes", 4}});
  const DocumentReference stats = Cloud::documents().doc(QStringLiteral("teacher_stats/t1"));
  const QString denied = QStringLiteral("permission-denied");
  EXPECT_EQ(failureCode(stats.set(Json{{"followers", FieldValue::increment(1)}}, SetOptions::withMerge())),
            denied);  // signed out

  const QString mona = signIn(QStringLiteral("mona@b.c"));
  EXPECT_EQ(failureCode(stats.set(Json{{"followers", FieldValue::increment(5)}}, SetOptions::withMerge())), denied);
  // Writing 0 over 4 is a step of -4, so setting an absolute value gives no way round the limit on
  // a step.
  EXPECT_EQ(failureCode(stats.set(Json{{"likes", 0}}, SetOptions::withMerge())), denied);
  EXPECT_EQ(failureCode(stats.set(Json{{"owner", "me"}}, SetOptions::withMerge())), denied);
  EXPECT_EQ(failureCode(stats.remove()), denied);
  // A step alone, or a mark alone, is refused; the two together count.
  const DocumentReference mark = Cloud::documents().doc(QStringLiteral("teacher_stats/t1/fans/") + mona);
  EXPECT_EQ(failureCode(stats.set(Json{{"likes", FieldValue::increment(1)}}, SetOptions::withMerge())), denied);
  EXPECT_EQ(failureCode(mark.set(Json{{"likes", true}})), denied);
  // A batch is applied as a whole, so the rules can judge the mark and the step together. This
  // takes likes from 4 to 5.
  WriteBatch both = Cloud::documents().batch();
  both.set(mark, Json{{"likes", true}}).set(stats, Json{{"likes", FieldValue::increment(1)}}, SetOptions::withMerge());
  EXPECT_EQ(failureCode(both.commit()), QString());

  // An account whose address is not verified, or a guest's, adds no count; taking a count back
  // needs no verified address.
  const auto likeAs = [&](const QString &uid, bool like) {
    WriteBatch step = Cloud::documents().batch();
    step.set(Cloud::documents().doc(QStringLiteral("teacher_stats/t1/fans/") + uid), Json{{"likes", like}})
        .set(stats, Json{{"likes", FieldValue::increment(like ? 1 : -1)}}, SetOptions::withMerge());
    return failureCode(step.commit());
  };
  EXPECT_EQ(likeAs(signIn(QStringLiteral("nada@b.c"), false), true), denied) << "an unverified account";
  EXPECT_EQ(likeAs(runTask(Cloud::auth().signInAnonymously()).uid, true), denied) << "a guest";
  // The address was verified at the first sign-in, so passing false leaves the account verified.
  // The next two batches take likes from 5 to 4 and back to 5.
  signIn(QStringLiteral("mona@b.c"), false);
  EXPECT_EQ(likeAs(mona, false), QString()) << "the count taken back";
  EXPECT_EQ(likeAs(mona, true), QString()) << "the address verified before";

  signIn(QStringLiteral("sara@b.c"));
  const DocumentReference monasMark = Cloud::documents().doc(QStringLiteral("teacher_stats/t1/fans/") + mona);
  EXPECT_EQ(failureCode(monasMark.get()), denied);
  EXPECT_EQ(failureCode(monasMark.set(Json{{"likes", false}})), denied);
  // 4 plus the first like, minus the one taken back, plus the like given again makes 5. A refused
  // write that had still changed the counter would show here.
  EXPECT_EQ(runTask(stats.get()).data["likes"], 5);
  (void)key;
}

TEST_F(TeacherStatsTest, ABurstOfUpdatesIsStoredOnceAndReadBackNextRun) {
  const int writesBefore = Preferences::fileWritesForTesting();
  // The index modulo 3 spreads ten updates over three keys. The last values to stay are 10 for
  // t/1, 8 for t/2 and 9 for t/0.
  for (int i = 1; i <= 10; ++i)
    TeacherStatsService::updateCached(QStringLiteral("t/") + QString::number(i % 3), {i, i});
  QTRY_VERIFY_WITH_TIMEOUT(Preferences::containsKey(QStringLiteral("cached_teacher_stats_v1")), 30000);
  // The file is written once for all ten updates, so saving is put off and gathered instead of
  // happening on each call.
  EXPECT_EQ(Preferences::fileWritesForTesting() - writesBefore, 1);

  // The reset drops the copy in memory but leaves the preferences, as a restart of the app would.
  // t_1 and t/1 name the same entry, so the fresh 99 must win over the stored 10, while t/2 is
  // read back as 8.
  TeacherStatsService::resetForTesting();
  TeacherStatsService::updateCached(QStringLiteral("t_1"), {99, 99});
  EXPECT_EQ(runTask(TeacherStatsService::getCachedOrStored(QStringLiteral("t/1")))->followers,
            99);  // the newer value wins
  EXPECT_EQ(runTask(TeacherStatsService::getCachedOrStored(QStringLiteral("t/2")))->likes, 8);
}

}  // namespace
