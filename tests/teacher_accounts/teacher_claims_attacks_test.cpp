// A client that bypasses the app, against the claims that lead to a teacher (names and app
// slugs) and the follow and like counters: a squatter with the same display name takes
// neither the name nor the slug, the teacher page and the parent's look-up still resolve to
// the owner, and a counter moves only with the account's own mark. Every attempt (by another
// account, a guest's anonymous account or nobody) is refused, on every backend.
#include "platform/cloud/field_value.h"
#include "students/parent_follow_up.h"
#include "platform/cloud/write_batch.h"
#include "support/cloud_backends.h"
#include "support/cloud_seed.h"
#include "platform/cloud/timestamp.h"
#include "support/rule_attack_table.h"
#include "support/verified_address.h"
#include "support/waits.h"
#include "teacher_accounts/shown_name_policy.h"
#include "teacher_accounts/teacher_name_claims.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_accounts/teacher_stats_service.h"
#include "teacher_cloud_test.h"

namespace {

class TeacherClaimsAttacksTest : public TeacherCloudTest, public OnEveryCloudBackend {
 protected:
  void SetUp() override {
    TeacherCloudTest::SetUp();
    useBackend();
    TeacherStatsService::resetForTesting();
    mona_ = signUp(QStringLiteral("mona@school.eg"));
    ASSERT_TRUE(eventually([&] { return readAsOperator(namePath()).exists; }));
    ASSERT_EQ(runTask(TeacherAuthService::saveTeacherAppConfig(Json::object(), QStringLiteral("mona-adel"))),
              std::nullopt);
    // The squatter: another account that asks for the very same display name (which the store
    // refuses it), whose address is verified (as a follow or a like needs).
    sara_ = signUp(QStringLiteral("sara@school.eg"));
    verifySignedInAddress();
    // An account whose address is not verified.
    runTask(Cloud::auth().signOut());
    nada_ = runTask(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("nada@school.eg"),
                                                                 QStringLiteral("secret1")))
                .uid;
  }
  void TearDown() override {
    TeacherStatsService::resetForTesting();
    TeacherAuthService::resetForTesting();
  }
  QString signUp(const QString &email) {
    if (Cloud::auth().currentUser()) runTask(TeacherAuthService::signOut());
    const auto profile = runTask(
        TeacherAuthService::signInWithEmail(email, QStringLiteral("secret1"), true, QStringLiteral("Mona Adel")));
    return profile ? profile->uid : QString();
  }
  void actAs(const QString &who) {
    if (Cloud::auth().currentUser()) runTask(Cloud::auth().signOut());
    if (who == QLatin1String("signed out")) return;
    if (who == QLatin1String("anonymous")) {
      runTask(Cloud::auth().signInAnonymously());
      return;
    }
    const QString email = who == QLatin1String("owner")        ? QStringLiteral("mona@school.eg")
                          : who == QLatin1String("unverified") ? QStringLiteral("nada@school.eg")
                                                               : QStringLiteral("sara@school.eg");
    runTask(Cloud::auth().signInWithEmailAndPassword(email, QStringLiteral("secret1")));
  }
  QString namePath() const {
    return QStringLiteral("teacher_names/") + teacher_name_claims::nameClaimId(QStringLiteral("Mona Adel"));
  }
  static DocumentReference doc(const QString &path) { return Cloud::documents().doc(path); }
  static std::function<QCoro::Task<>()> set(const QString &path, const Json &fields, SetOptions options = {}) {
    return [path, fields, options] { return doc(path).set(fields, options); };
  }
  static std::function<QCoro::Task<>()> remove(const QString &path) {
    return [path] { return doc(path).remove(); };
  }
  static std::function<QCoro::Task<>()> batch(const std::vector<std::pair<QString, std::optional<Json>>> &writes) {
    return [writes] {
      WriteBatch b = Cloud::documents().batch();
      for (const auto &[path, fields] : writes) {
        if (fields) {
          b.set(doc(path), *fields, SetOptions::withMerge());
        } else {
          b.remove(doc(path));
        }
      }
      return b.commit();
    };
  }
  QString mona_, sara_, nada_;
};

TEST_P(TeacherClaimsAttacksTest, NamesAndSlugsStayWithTheirOwner) {
  const QString slugPath = QStringLiteral("teacher_slugs/mona-adel");
  EXPECT_EQ(readAsOperator(namePath()).data["uid"], json::toStd(mona_));
  EXPECT_EQ(readAsOperator(slugPath).data["uid"], json::toStd(mona_));
  const Json sara = Json{{"uid", json::toStd(sara_)}};
  const std::vector<RuleAttack> attacks{
      {"another", "update", namePath(), set(namePath(), sara)},
      {"another", "remove", namePath(), remove(namePath())},
      {"another", "create", "teacher_names/fresh",
       set(QStringLiteral("teacher_names/fresh"), Json{{"uid", json::toStd(mona_)}})},
      {"another", "update", slugPath, set(slugPath, sara)},
      {"another", "remove", slugPath, remove(slugPath)},
      {"another", "update", "teachers/" + sara_ + " (appSlug)",
       set(QStringLiteral("teachers/") + sara_, Json{{"appSlug", "mona-adel"}}, SetOptions::withMerge())},
      {"another", "create", "teacher_slugs/fresh",
       set(QStringLiteral("teacher_slugs/fresh"), Json{{"uid", json::toStd(mona_)}})},
      {"signed out", "create", "teacher_names/guest",
       set(QStringLiteral("teacher_names/guest"), Json{{"uid", nullptr}})},
      {"owner", "update", namePath() + " (extra field)",
       set(namePath(), Json{{"uid", json::toStd(mona_)}, {"phone", "0100"}})},
      {"anonymous", "update", namePath(), set(namePath(), sara)},
      {"anonymous", "remove", slugPath, remove(slugPath)},
      {"anonymous", "create", "teacher_names/fresh",
       set(QStringLiteral("teacher_names/fresh"), Json{{"uid", json::toStd(mona_)}})},
      // A claim in one's own name, spelling a page of text (the name its posts must carry) or a
      // date the store did not give.
      {"another", "create", "teacher_names/fresh (name)",
       set(QStringLiteral("teacher_names/fresh"),
           Json{{"uid", json::toStd(sara_)}, {"name", std::string(kDisplayNameMaxChars + 1, 'n')}})},
      {"another", "create", "teacher_slugs/fresh (claimedAt)",
       set(QStringLiteral("teacher_slugs/fresh"),
           Json{{"uid", json::toStd(sara_)}, {"claimedAt", std::string(5000, 'd')}})},
      {"another", "create", "teacher_names/fresh (claimedAt long ago)",
       set(QStringLiteral("teacher_names/fresh"),
           Json{{"uid", json::toStd(sara_)}, {"claimedAt", Timestamp::fromMicros(5).toJson()}})},
  };
  expectRefused(attacks, [this](const QString &who) { actAs(who); });

  // The squatter's app is told the slug is taken; the page and the parent's look-up find Mona.
  actAs(QStringLiteral("another"));
  EXPECT_TRUE(
      runTask(TeacherAuthService::saveTeacherAppConfig(Json::object(), QStringLiteral("mona-adel"))).has_value());
  TeacherAuthService::resetForTesting();
  const auto found = runTask(TeacherAuthService::fetchTeacherByName(QStringLiteral("Mona Adel")));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->uid, mona_);
  EXPECT_EQ(runTask(teacher_name_claims::slugClaimOf(QStringLiteral("mona-adel")))->uid, mona_);

  // The owner moves to another slug and gives the old one up.
  actAs(QStringLiteral("owner"));
  runTask(TeacherAuthService::fetchOrCreateProfile(*Cloud::auth().currentUser(), false));
  ASSERT_EQ(runTask(TeacherAuthService::saveTeacherAppConfig(Json::object(), QStringLiteral("miss-mona"))),
            std::nullopt);
  EXPECT_FALSE(readAsOperator(slugPath).exists);
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers/") + mona_).data["appSlug"], "miss-mona");
}

// A name others read as the writer's is no other account's claimed name (in any spelling the
// rules' name form joins: case, spaces, alef forms) and speaks not as the platform, in a teacher's
// profile, a student's profile or a name's claim; the owner keeps its own claimed name, and a
// name stored before the rule stays through the owner's other edits.
TEST_P(TeacherClaimsAttacksTest, NoProfileShowsAnotherAccountsNameOrThePlatforms) {
  const QString saraProfile = QStringLiteral("teachers/") + sara_;
  const auto named = [](const QString &path, const char *name) {
    return [path, name] {
      return doc(path).set(Json{{"displayName", name}, {"uid", json::toStd(path.section('/', 1))}},
                           SetOptions::withMerge());
    };
  };
  const auto teacherNamed = [](const char *name) {
    return [name] {
      return doc(QStringLiteral("teachers/") + Cloud::auth().currentUser()->uid)
          .set(Json{{"displayName", name}}, SetOptions::withMerge());
    };
  };
  const auto studentNamed = [](const char *name) {
    return [name] {
      const QString uid = Cloud::auth().currentUser()->uid;
      return doc(QStringLiteral("students/") + uid)
          .set(Json{{"uid", json::toStd(uid)}, {"displayName", name}}, SetOptions::withMerge());
    };
  };
  const auto claimOf = [](const char *key, const char *name) {
    return [key, name] {
      return doc(QStringLiteral("teacher_names/") + key)
          .set(Json{{"uid", json::toStd(Cloud::auth().currentUser()->uid)},
                    {"name", name},
                    {"claimedAt", FieldValue::serverTimestamp()}});
    };
  };
  std::vector<RuleAttack> attacks;
  for (const char *name : {"Mona Adel", "  MONA   adel ", "إدارة المنصة", "الإدارة - المنصة", "فريق الدعم", "Admin",
                           "Tarnavelo Support", "تارنافيلو", "أ. مُنى tarnavelo", "Sara ✔"}) {
    attacks.push_back({"another", "update", saraProfile + " (displayName " + name + ")", teacherNamed(name)});
    attacks.push_back(
        {"unverified", "create", "teachers/<own> (displayName " + QString::fromUtf8(name) + ")", teacherNamed(name)});
    attacks.push_back(
        {"another", "create", "students/<own> (displayName " + QString::fromUtf8(name) + ")", studentNamed(name)});
  }
  attacks.push_back({"another", "create", "teacher_names/إدارة المنصة", claimOf("إدارة المنصة", "إدارة المنصة")});
  attacks.push_back({"another", "create", "teacher_names/admin", claimOf("admin", "admin")});
  attacks.push_back({"anonymous", "create", "teachers/<own> (displayName Mona Adel)", teacherNamed("Mona Adel")});
  attacks.push_back({"anonymous", "create", "students/<own> (displayName الدعم)", studentNamed("الدعم")});
  attacks.push_back(
      {"signed out", "update", saraProfile + " (displayName Mona Adel)", named(saraProfile, "Mona Adel")});
  expectRefused(attacks, [this](const QString &who) { actAs(who); });

  // The owner's own claimed name, a free name, and a name stored before the rule through other edits.
  actAs(QStringLiteral("owner"));
  EXPECT_EQ(failureCode(teacherNamed(" mona adel")()), QString());
  actAs(QStringLiteral("unverified"));
  EXPECT_EQ(failureCode(teacherNamed("Nada Ali")()), QString());
  actAs(QStringLiteral("another"));
  EXPECT_EQ(failureCode(teacherNamed("Sara Ali")()), QString());
  EXPECT_EQ(failureCode(studentNamed("Sara Ali")()), QString());
  seedDocument(saraProfile, Json{{"displayName", "Mona Adel"}});
  EXPECT_EQ(failureCode(set(saraProfile, Json{{"bio", "Grammar"}}, SetOptions::withMerge())()), QString());
  // The app says why before it stores such a name, in Arabic.
  EXPECT_TRUE(runTask(shown_name_policy::refusalFor(QStringLiteral("Mona Adel"), sara_)).contains(u"محجوز"));
  EXPECT_TRUE(runTask(shown_name_policy::refusalFor(QStringLiteral("إدارة المنصة"), sara_)).contains(u"المنصة"));
  EXPECT_EQ(runTask(shown_name_policy::refusalFor(QStringLiteral("Mona Adel"), mona_)), QString());
}

// A slug a profile carried before slugs were claimed stays its holder's: the holder's device
// claims it at its next sign-in, after which nobody else can; a claim made past the app before
// that leads nowhere, as the look-up prefers the profile that carried the slug first, the app
// refuses a slug another profile carries, and the holder's next sign-in takes the claim back.
TEST_P(TeacherClaimsAttacksTest, AnOldSlugStaysWithTheProfileThatCarriedItFirst) {
  const QString laila = signUp(QStringLiteral("laila@school.eg"));
  const auto carryOldSlug = [](const QString &uid, const QString &slug) {
    Json profile = readAsOperator(QStringLiteral("teachers/") + uid).data;
    profile["appSlug"] = json::toStd(slug);
    seedDocument(QStringLiteral("teachers/") + uid, profile);
  };
  carryOldSlug(laila, QStringLiteral("miss-laila"));
  carryOldSlug(mona_, QStringLiteral("mrs-mona"));
  // A claim past the app, dated by the store as every new claim must be.
  const auto squat = [this](const QString &slug, bool dated = true) {
    Json claim{{"uid", json::toStd(sara_)}};
    if (dated) claim["claimedAt"] = FieldValue::serverTimestamp();
    return batch({{QStringLiteral("teacher_slugs/") + slug, claim},
                  {QStringLiteral("teachers/") + sara_, Json{{"appSlug", json::toStd(slug)}}}});
  };
  // Laila signs in first: her device claims the slug her profile carries, and then nobody takes it.
  actAs(QStringLiteral("another"));
  runTask(TeacherAuthService::signOut());
  ASSERT_TRUE(runTask(
      TeacherAuthService::signInWithEmail(QStringLiteral("laila@school.eg"), QStringLiteral("secret1"), false, {})));
  ASSERT_TRUE(eventually([&] { return readAsOperator(QStringLiteral("teacher_slugs/miss-laila")).exists; }));
  EXPECT_EQ(readAsOperator(QStringLiteral("teacher_slugs/miss-laila")).data["uid"], json::toStd(laila));
  const std::vector<RuleAttack> attacks{
      {"another", "create", "teacher_slugs/miss-laila (with the squatter's profile)",
       squat(QStringLiteral("miss-laila"))},
      {"another", "create", "teacher_slugs/unworn (a slug its profile does not carry)",
       set(QStringLiteral("teacher_slugs/unworn"), Json{{"uid", json::toStd(sara_)}})},
      {"another", "create", "teacher_slugs/undated (a claim the store does not date)",
       squat(QStringLiteral("undated"), false)},
      {"anonymous", "create", "teacher_slugs/unworn",
       [] {
         return doc(QStringLiteral("teacher_slugs/unworn"))
             .set(Json{{"uid", json::toStd(Cloud::auth().currentUser()->uid)}});
       }},
  };
  expectRefused(attacks, [this](const QString &who) { actAs(who); });

  // Mona has not signed in since: a squatter's claim past the app is stored, but the parent's
  // look-up still finds Mona, and the squatter's own app is told the slug is taken.
  actAs(QStringLiteral("another"));
  EXPECT_EQ(failureCode(squat(QStringLiteral("mrs-mona"))()), QString());
  actAs(QStringLiteral("signed out"));
  const std::optional<DocumentSnapshot> found = runTask(ParentFollowUp::findTeacher(QStringLiteral("mrs-mona")));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id, mona_);
  actAs(QStringLiteral("another"));
  runTask(TeacherAuthService::fetchOrCreateProfile(*Cloud::auth().currentUser(), false));
  EXPECT_TRUE(
      runTask(TeacherAuthService::saveTeacherAppConfig(Json::object(), QStringLiteral("miss-laila"))).has_value());
  const std::optional<DocumentSnapshot> claimed = runTask(ParentFollowUp::findTeacher(QStringLiteral("miss-laila")));
  ASSERT_TRUE(claimed);
  EXPECT_EQ(claimed->id, laila);

  // Mona signs in again: her device takes the slug back from the squatter, once and for good,
  // and her app saves under it.
  runTask(TeacherAuthService::signOut());
  ASSERT_TRUE(runTask(
      TeacherAuthService::signInWithEmail(QStringLiteral("mona@school.eg"), QStringLiteral("secret1"), false, {})));
  const QString monasSlug = QStringLiteral("teacher_slugs/mrs-mona");
  ASSERT_TRUE(eventually([&] { return readAsOperator(monasSlug).data["uid"] == json::toStd(mona_); }));
  EXPECT_EQ(readAsOperator(monasSlug).data[teacher_name_claims::slugTakenBackField], true);
  const auto takeBack = [](const QString &slug) {
    return [slug] { return doc(slug).set(teacher_name_claims::slugTakenBackFields(Cloud::auth().currentUser()->uid)); };
  };
  const std::vector<RuleAttack> takeBacks{
      // The squatter's profile still carries the slug, but the claim is taken back already.
      {"another", "update", monasSlug + " (taken back again)", takeBack(monasSlug)},
      {"another", "remove", monasSlug, remove(monasSlug)},
      // Accounts whose profile never carried the slug.
      {"unverified", "update", monasSlug, takeBack(monasSlug)},
      {"anonymous", "update", monasSlug, takeBack(monasSlug)},
      {"signed out", "update", monasSlug,
       set(monasSlug, Json{{"uid", json::toStd(sara_)}, {teacher_name_claims::slugTakenBackField, true}})},
      // A slug claimed in the app's way is taken back by no carrier: not by a profile from before
      // profiles were dated, nor by one made after the claim.
      {"another", "update", "teacher_slugs/miss-laila (an undated carrier)",
       takeBack(QStringLiteral("teacher_slugs/miss-laila"))},
      {"unverified", "update", "teacher_slugs/miss-laila (a carrier made after the claim)",
       takeBack(QStringLiteral("teacher_slugs/miss-laila"))},
  };
  seedDocument(QStringLiteral("teachers/") + sara_, Json{{"displayName", "Sara"}, {"appSlug", "miss-laila"}});
  const Timestamp lailasClaim =
      *Timestamp::fromJson(readAsOperator(QStringLiteral("teacher_slugs/miss-laila")).data["claimedAt"]);
  seedDocument(QStringLiteral("teachers/") + nada_,
               Json{{"displayName", "Nada"},
                    {"appSlug", "miss-laila"},
                    {"createdAt", Timestamp::fromMicros(lailasClaim.microsSinceEpoch() + 1).toJson()}});
  expectRefused(takeBacks, [this](const QString &who) { actAs(who); });
  // Nor does the parent's look-up lead to either.
  actAs(QStringLiteral("signed out"));
  EXPECT_EQ(runTask(ParentFollowUp::findTeacher(QStringLiteral("miss-laila")))->id, laila);
  actAs(QStringLiteral("owner"));
  runTask(TeacherAuthService::fetchOrCreateProfile(*Cloud::auth().currentUser(), false));
  EXPECT_EQ(runTask(TeacherAuthService::saveTeacherAppConfig(Json::object(), QStringLiteral("mrs-mona"))),
            std::nullopt);
  actAs(QStringLiteral("signed out"));
  EXPECT_EQ(runTask(ParentFollowUp::findTeacher(QStringLiteral("mrs-mona")))->id, mona_);
}

TEST_P(TeacherClaimsAttacksTest, CountersMoveOnlyWithTheAccountsMark) {
  const QString key = QStringLiteral("mona adel");
  const QString stats = QStringLiteral("teacher_stats/") + key;
  const QString saraFan = stats + QStringLiteral("/fans/") + sara_;
  const QString monaFan = stats + QStringLiteral("/fans/") + mona_;
  const QString nadaFan = stats + QStringLiteral("/fans/") + nada_;
  actAs(QStringLiteral("another"));
  runTask(TeacherStatsService::setFollowState(true, key));
  ASSERT_TRUE(eventually([&] { return TeacherStatsService::remoteChangesInFlight() == 0; }));
  ASSERT_EQ(readAsOperator(stats).data["followers"], 1);
  const auto step = [](const char *field, int by) { return Json{{field, FieldValue::increment(by)}}; };
  const std::vector<RuleAttack> attacks{
      {"another", "update", stats, set(stats, step("followers", 1), SetOptions::withMerge())},
      {"another", "update", stats, batch({{saraFan, Json{{"followers", true}}}, {stats, step("followers", 1)}})},
      {"another", "update", stats, batch({{saraFan, Json{{"followers", false}}}, {stats, step("followers", -2)}})},
      {"another", "update", stats, batch({{saraFan, Json{{"likes", true}}}, {stats, step("likes", 2)}})},
      {"another", "update", saraFan, set(saraFan, Json{{"likes", true}}, SetOptions::withMerge())},
      {"another", "remove", saraFan, remove(saraFan)},
      {"another", "create", monaFan, batch({{monaFan, Json{{"likes", true}}}, {stats, step("likes", 1)}})},
      {"another", "get", monaFan,
       [monaFan] { return [](DocumentReference d) -> QCoro::Task<> { co_await d.get(); }(doc(monaFan)); }},
      {"signed out", "update", stats, set(stats, step("likes", 1), SetOptions::withMerge())},
      {"owner", "update", stats, batch({{monaFan, Json{{"followers", false}}}, {stats, step("followers", -1)}})},
      {"anonymous", "update", stats, set(stats, step("followers", 1), SetOptions::withMerge())},
      {"anonymous", "remove", saraFan, remove(saraFan)},
      // A count from an account whose address is not verified, or from a guest, with its own mark.
      {"unverified", "create", nadaFan, batch({{nadaFan, Json{{"followers", true}}}, {stats, step("followers", 1)}})},
      {"unverified", "create", nadaFan, batch({{nadaFan, Json{{"likes", true}}}, {stats, step("likes", 1)}})},
      {"anonymous", "create", stats + QStringLiteral("/fans/guest"),
       batch({{stats + QStringLiteral("/fans/guest"), Json{{"likes", true}}}, {stats, step("likes", 1)}})},
      {"anonymous", "update", stats, batch({{saraFan, Json{{"followers", false}}}, {stats, step("followers", -1)}})},
      // A name beside the counts (which any writer would choose and nothing reads), or a time
      // that is no time.
      {"another", "update", stats, set(stats, Json{{"teacherName", std::string(5000, 'x')}}, SetOptions::withMerge())},
      {"another", "update", stats, set(stats, Json{{"teacherName", "Mona Adel"}}, SetOptions::withMerge())},
      {"anonymous", "update", stats, set(stats, Json{{"teacherName", "Mona Adel"}}, SetOptions::withMerge())},
      {"signed out", "update", stats, set(stats, Json{{"teacherName", "Mona Adel"}}, SetOptions::withMerge())},
      {"owner", "update", stats, set(stats, Json{{"teacherName", "Mona Adel"}}, SetOptions::withMerge())},
      {"another", "create", QStringLiteral("teacher_stats/new key"),
       set(QStringLiteral("teacher_stats/new key"), Json{{"teacherName", "Mona Adel"}}, SetOptions::withMerge())},
      {"another", "update", stats, set(stats, Json{{"updatedAt", "2999-01-01"}}, SetOptions::withMerge())},
  };
  expectRefused(attacks, [this](const QString &who) { actAs(who); });

  // A zero count never goes lower, even with a mark that says it counted.
  seedDocument(stats, Json{{"followers", 0}});
  actAs(QStringLiteral("another"));
  EXPECT_EQ(failureCode(batch({{saraFan, Json{{"followers", false}}}, {stats, step("followers", -1)}})()),
            QStringLiteral("permission-denied"));

  // The owner of the mark unfollows through the app and the count comes back to zero; a name an
  // older version stored beside the counts stays and blocks nothing.
  seedDocument(stats, Json{{"followers", 1}, {"teacherName", "Mona Adel"}});
  actAs(QStringLiteral("another"));
  runTask(TeacherStatsService::setFollowState(false, key));
  ASSERT_TRUE(eventually([&] { return TeacherStatsService::remoteChangesInFlight() == 0; }));
  EXPECT_EQ(readAsOperator(stats).data["followers"], 0);
  EXPECT_EQ(readAsOperator(stats).data["teacherName"], "Mona Adel");
  EXPECT_EQ(readAsOperator(saraFan).data["followers"], false);
}

// A profile's public texts past their limits, and review figures off the stars' scale, are refused
// by the store, even to the owner who bypasses the editor; a text stored longer before the limit
// blocks none of the owner's other changes, and a text of exactly the limit is stored.
TEST_P(TeacherClaimsAttacksTest, ProfileTextsStayWithinTheirLimits) {
  const QString profile = QStringLiteral("teachers/") + mona_;
  const auto text = [](qsizetype n) { return std::string(static_cast<size_t>(n), 'b'); };
  const auto merge = [&](const char *field, const Json &value) {
    return set(profile, Json{{field, value}}, SetOptions::withMerge());
  };
  const std::vector<RuleAttack> attacks{
      {"owner", "update", profile + " (bio)", merge("bio", text(kTeacherBioMaxChars + 1))},
      {"owner", "update", profile + " (displayName)", merge("displayName", text(kDisplayNameMaxChars + 1))},
      {"owner", "update", profile + " (teachingLocations)", merge("teachingLocations", text(kProfileLineMaxChars + 1))},
      {"owner", "update", profile + " (facebook)", merge("facebook", text(kProfileLineMaxChars + 1))},
      {"owner", "update", profile + " (bio not text)", merge("bio", Json::array({text(10)}))},
      {"another", "set", "teachers/" + sara_ + " (bio)",
       [=, this] {
         return doc(QStringLiteral("teachers/") + sara_)
             .set(Json{{"displayName", "Sara"}, {"bio", text(kTeacherBioMaxChars + 1)}});
       }},
      // The review figures the directory sorts by stay on the stars' scale.
      {"owner", "update", profile + " (ratingAvg)", merge("ratingAvg", 1000000)},
      {"owner", "update", profile + " (ratingAvg)", merge("ratingAvg", 5.5)},
      {"owner", "update", profile + " (ratingAvg)", merge("ratingAvg", -1)},
      {"owner", "update", profile + " (ratingAvg not a number)", merge("ratingAvg", "5")},
      {"owner", "update", profile + " (ratingCount)", merge("ratingCount", -5)},
      {"another", "update", profile + " (ratingAvg)", merge("ratingAvg", 5)},
      {"anonymous", "update", profile + " (ratingAvg)", merge("ratingAvg", 5)},
      {"signed out", "update", profile + " (ratingAvg)", merge("ratingAvg", 5)},
  };
  expectRefused(attacks, [this](const QString &who) { actAs(who); });

  seedDocument(profile, [&] {
    Json stored = readAsOperator(profile).data;
    stored["bio"] = text(kTeacherBioMaxChars * 4);
    return stored;
  }());
  actAs(QStringLiteral("owner"));
  runTask(doc(profile).set(Json{{"schoolName", "Cairo School"}}, SetOptions::withMerge()));
  runTask(doc(profile).set(Json{{"bio", nullptr}}, SetOptions::withMerge()));
  runTask(doc(profile).set(Json{{"bio", text(kTeacherBioMaxChars)}}, SetOptions::withMerge()));
  EXPECT_EQ(readAsOperator(profile).data["bio"], text(kTeacherBioMaxChars));
  runTask(doc(profile).set(Json{{"ratingAvg", 4.75}, {"ratingCount", 12}}, SetOptions::withMerge()));
  EXPECT_EQ(readAsOperator(profile).data["ratingAvg"], 4.75);
}

ON_EVERY_CLOUD_BACKEND(TeacherClaimsAttacksTest);

}  // namespace
