#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/document_reference.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "services/user_role_service.h"
#include "teacher_cloud_test.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "teacher_accounts/teacher_auth_service.h"

namespace {

// The failure's text; a thrown error would never end the blocking wait of runTask.
QCoro::Task<QString> emailSignInFailure(QString email, QString password) {
  try {
    co_await TeacherAuthService::signInWithEmail(email, password, false);
  } catch (const std::exception &e) {
    co_return QString::fromUtf8(e.what());
  }
  co_return QString();
}

class TeacherSignInTest : public TeacherCloudTest {
 protected:
  void SetUp() override {
    TeacherCloudTest::SetUp();
    runTask(UserRoleService::setRole(UserRole::student));
  }
  void TearDown() override { TeacherAuthService::resetForTesting(); }

  DocumentReference doc(const QString &uid) const {
    return DocumentReference(Platform::services().cloudDatabase, QStringLiteral("teachers/") + uid);
  }
  // An account made directly in the cloud, then signed out.
  QString makeAccount(const QString &email) {
    const CloudUser user = runTask(Cloud::auth().createUserWithEmailAndPassword(email, QStringLiteral("secret1")));
    runTask(Cloud::auth().signOut());
    return user.uid;
  }
};

TEST_F(TeacherSignInTest, SignUpCreatesTheDocumentWithTheNameAndNoBadge) {
  const auto profile = runTask(TeacherAuthService::signInWithEmail(
      QStringLiteral(" mona@school.eg "), QStringLiteral("secret1"), true, QStringLiteral(" Mona ")));
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->displayName, QStringLiteral("Mona"));
  EXPECT_EQ(profile->email, QStringLiteral("mona@school.eg"));
  EXPECT_TRUE(UserRoleService::isTeacher());
  const DocumentSnapshot stored = runTask(doc(profile->uid).get());
  ASSERT_TRUE(stored.exists);
  EXPECT_EQ(stored.data["displayName"], "Mona");
  EXPECT_FALSE(stored.data.contains("isVerified"));
  EXPECT_TRUE(stored.data["allowReviews"].get<bool>());
  EXPECT_FALSE(Preferences::getBool(QStringLiteral("pending_teacher_profile_sync_") + profile->uid, true));
  EXPECT_EQ(TeacherAuthService::currentProfileNotifier().value()->uid, profile->uid);
  // Copied to the tools under the teacher's own keys.
  EXPECT_EQ(Preferences::getString(DeviceStateScope::key(QStringLiteral("saved_teacher_name")), QString()),
            QStringLiteral("Mona"));
}

TEST_F(TeacherSignInTest, AFailedSignInPassesTheErrorOnAndTheRoleStaysTheTeachers) {
  makeAccount(QStringLiteral("a@b.c"));
  EXPECT_TRUE(runTask(emailSignInFailure(QStringLiteral("a@b.c"), QStringLiteral("wrong!")))
                  .contains(QStringLiteral("wrong-password")));
  EXPECT_TRUE(UserRoleService::isTeacher());
  EXPECT_FALSE(TeacherAuthService::currentProfileNotifier().value());
}

TEST_F(TeacherSignInTest, AccountWithoutNameGetsTheMailboxName) {
  makeAccount(QStringLiteral("sara.ali@b.c"));
  const auto profile =
      runTask(TeacherAuthService::signInWithEmail(QStringLiteral("sara.ali@b.c"), QStringLiteral("secret1"), false));
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->displayName, QStringLiteral("sara.ali"));
}

TEST_F(TeacherSignInTest, ACachedBadgeNeverReachesANewDocument) {
  const QString uid = makeAccount(QStringLiteral("c@b.c"));
  TeacherProfile forged = TeacherProfile::fromCacheMap(
      uid, Json{{"displayName", "C"}, {"isVerified", true}, {"claimedTeacherName", "Famous Teacher"}});
  TeacherAuthService::saveLocalProfileCache(forged, true);
  runTask(TeacherAuthService::signInWithEmail(QStringLiteral("c@b.c"), QStringLiteral("secret1"), false));
  const DocumentSnapshot stored = runTask(doc(uid).get());
  ASSERT_TRUE(stored.exists);
  EXPECT_EQ(stored.data["displayName"], "C");
  EXPECT_FALSE(stored.data.contains("isVerified"));
  EXPECT_FALSE(stored.data.contains("claimedTeacherName"));
}

TEST_F(TeacherSignInTest, TheStartShortcutTrustsTheCacheForThirtyMinutesUnlessPending) {
  const QString uid = makeAccount(QStringLiteral("d@b.c"));
  seedDocument(QStringLiteral("teachers/") + uid, Json{{"displayName", "From cloud"}});
  const CloudUser user{uid, {}, QStringLiteral("d@b.c")};
  struct Case {
    const char *name;
    qint64 ageMs;
    bool pending;
    QString expected;
  };
  const QList<Case> cases = {
      {"29 minutes", 29 * 60000, false, QStringLiteral("Cached")},
      {"31 minutes", 31 * 60000, false, QStringLiteral("From cloud")},
      {"pending", 60000, true, QStringLiteral("From cloud")},
  };
  const QDateTime start = QDateTime(QDate(2026, 12, 15), QTime(8, 0));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Clock::setFixedNowForTesting(start);
    TeacherAuthService::saveLocalProfileCache(TeacherProfile::fromCacheMap(uid, Json{{"displayName", "Cached"}}),
                                              c.pending);
    Clock::setFixedNowForTesting(start.addMSecs(c.ageMs));
    EXPECT_EQ(runTask(TeacherAuthService::fetchOrCreateProfile(user, true)).displayName, c.expected);
  }
}

TEST_F(TeacherSignInTest, SignOutPublishesNoneAndDropsTheCache) {
  const auto profile =
      runTask(TeacherAuthService::signInWithEmail(QStringLiteral("e@b.c"), QStringLiteral("secret1"), true));
  ASSERT_TRUE(profile);
  runTask(TeacherAuthService::signOut());
  EXPECT_FALSE(TeacherAuthService::currentProfileNotifier().value());
  EXPECT_FALSE(TeacherAuthService::isLoggedIn());
  EXPECT_FALSE(TeacherAuthService::loadLocalProfileCache(profile->uid));
  EXPECT_TRUE(UserRoleService::isTeacher());
}

}  // namespace

namespace {

TEST_F(TeacherSignInTest, DeletingTheAccountRemovesTheDocumentAndTheCache) {
  const auto profile =
      runTask(TeacherAuthService::signInWithEmail(QStringLiteral("f@b.c"), QStringLiteral("secret1"), true));
  ASSERT_TRUE(profile);
  EXPECT_TRUE(runTask(TeacherAuthService::deleteAccount()));
  EXPECT_FALSE(runTask(doc(profile->uid).get()).exists);
  EXPECT_FALSE(TeacherAuthService::isLoggedIn());
  EXPECT_FALSE(TeacherAuthService::currentProfileNotifier().value());
  EXPECT_FALSE(TeacherAuthService::loadLocalProfileCache(profile->uid));
  EXPECT_FALSE(runTask(TeacherAuthService::deleteAccount()));
  EXPECT_FALSE(runTask(TeacherAuthService::reloadUser()));
}

// A deletion the account refuses (no recent sign-in) puts the profile back under the app's
// rules: the owner's fields return; the fields granted outside the app and the review figures
// cannot be written back, and with them the profile would stay deleted.
TEST_F(TeacherSignInTest, ARefusedDeletionRestoresTheProfileWithoutTheGrantedFields) {
  const QDateTime start = QDateTime(QDate(2026, 12, 15), QTime(8, 0));
  Clock::setFixedNowForTesting(start);
  const auto profile = runTask(TeacherAuthService::signInWithEmail(QStringLiteral("g@b.c"), QStringLiteral("secret1"),
                                                                   true, QStringLiteral("Hoda")));
  ASSERT_TRUE(profile);
  seedDocument(QStringLiteral("teachers/") + profile->uid, Json{{"displayName", "Hoda"},
                                                                {"bio", "Grammar"},
                                                                {"isVerified", true},
                                                                {"claimedTeacherName", "Hoda Adel"},
                                                                {"reviewCount", 2},
                                                                {"reviewStarsSum", 9},
                                                                {"lastReviewId", "AbCdEfGhIjKlMnOpQrSt"}});
  Clock::setFixedNowForTesting(start.addSecs(3600));

  EXPECT_FALSE(runTask(TeacherAuthService::deleteAccount()));
  EXPECT_TRUE(TeacherAuthService::isLoggedIn());
  const DocumentSnapshot restored = readAsOperator(QStringLiteral("teachers/") + profile->uid);
  ASSERT_TRUE(restored.exists);
  Json owners = restored.data;
  // Made again, it is dated again by the store.
  EXPECT_TRUE(Timestamp::fromJson(owners["createdAt"]));
  owners.erase("createdAt");
  EXPECT_EQ(owners, (Json{{"displayName", "Hoda"}, {"bio", "Grammar"}}));
}

}  // namespace

#include "platform/cloud/cloud_rules.h"
#include "services/device_state_scope.h"

namespace {

// The connection lost between the two removals: the private contact, already removed, is
// written back, the profile stays and so does the account.
TEST_F(TeacherSignInTest, ADeletionCutOffAfterTheContactWentPutsTheContactBack) {
  const auto profile =
      runTask(TeacherAuthService::signInWithEmail(QStringLiteral("k@b.c"), QStringLiteral("secret1"), true));
  ASSERT_TRUE(profile);
  const QString contactPath = QStringLiteral("teachers/") + profile->uid + QStringLiteral("/private/contact");
  seedDocument(contactPath, Json{{"email", "k@b.c"}, {"phone", "01000000000"}});
  const QString profilePath = QStringLiteral("teachers/") + profile->uid;
  CloudRules::restrictForTesting([profilePath](const RuleRequest &request) {
    return request.operation != RuleRequest::Operation::remove || request.path != profilePath;
  });

  EXPECT_FALSE(runTask(TeacherAuthService::deleteAccount()));
  CloudRules::restrictForTesting({});
  EXPECT_TRUE(TeacherAuthService::isLoggedIn());
  EXPECT_TRUE(readAsOperator(profilePath).exists);
  EXPECT_EQ(readAsOperator(contactPath).data, (Json{{"email", "k@b.c"}, {"phone", "01000000000"}}));
}

// The teachers collection out of reach stands in for a cloud that cannot be reached.
TEST_F(TeacherSignInTest, FirstSignInWithoutTheCloudIsCachedPendingAndCreatedOnTheNextRun) {
  const QString uid = makeAccount(QStringLiteral("hoda@school.eg"));
  CloudRules::restrictForTesting(
      [](const RuleRequest &request) { return !request.path.startsWith(QStringLiteral("teachers/")); });
  const auto offline =
      runTask(TeacherAuthService::signInWithEmail(QStringLiteral("hoda@school.eg"), QStringLiteral("secret1"), false));
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->uid, uid);
  EXPECT_TRUE(Preferences::getBool(QStringLiteral("pending_teacher_profile_sync_") + uid, false));

  // The next run reaches the cloud: the document is created and the flag cleared, even within
  // the 30 minutes a clean cache would be trusted.
  CloudRules::restrictForTesting({});
  TeacherAuthService::resetForTesting();
  const CloudUser user = *Cloud::auth().currentUser();
  const TeacherProfile online = runTask(TeacherAuthService::fetchOrCreateProfile(user, true));
  EXPECT_EQ(online.uid, uid);
  EXPECT_TRUE(runTask(doc(uid).get()).exists);
  EXPECT_FALSE(Preferences::getBool(QStringLiteral("pending_teacher_profile_sync_") + uid, true));
}

}  // namespace

namespace {

// An account as a backend reports it, without any backend behind it: only who is signed in.
class SignedInAccount : public Auth {
 public:
  explicit SignedInAccount(CloudUser user) : user_(std::move(user)) {}
  std::optional<CloudUser> currentUser() const override { return user_; }
  QCoro::Task<CloudUser> createUserWithEmailAndPassword(QString, QString) override { co_return user_; }
  QCoro::Task<CloudUser> signInWithEmailAndPassword(QString, QString) override { co_return user_; }
  QCoro::Task<CloudUser> signInWithGoogleCredential(QString, QString) override { co_return user_; }
  QCoro::Task<> updateDisplayName(QString) override { co_return; }
  QCoro::Task<> updatePhotoUrl(QString) override { co_return; }
  QCoro::Task<> sendEmailVerification() override { co_return; }
  QCoro::Task<> applyActionCode(QString) override { co_return; }
  QCoro::Task<> reload() override { co_return; }
  QCoro::Task<> signOut() override { co_return; }
  QCoro::Task<> deleteUser() override { co_return; }

 private:
  CloudUser user_;
};

void signInAs(const QString &email, QStringList providers = {QStringLiteral("password")}, bool verified = false) {
  PlatformServices services;
  CloudUser user;
  user.uid = QStringLiteral("u1");
  user.email = email;
  user.emailVerified = verified;
  user.providerIds = std::move(providers);
  services.cloudAuth = std::make_shared<SignedInAccount>(user);
  Platform::install(services);
}

class TeacherAccountChecksTest : public PlatformTest {};

// The administrators are a deployment setting of e-mail addresses; the check matches the
// signed-in address whatever its case or the blanks around the entries, and nothing else.
TEST_F(TeacherAccountChecksTest, PlatformAdminIsTheSignedInAddressInTheSetting) {
  const struct {
    const char *setting;
    const char *email;
    bool admin;
  } cases[] = {
      {"boss@school.eg", "boss@school.eg", true},
      {" Other@x.eg , BOSS@School.EG ", "boss@school.eg", true},
      {"boss@school.eg", "  Boss@School.eg ", true},
      {"boss@school.eg", "boss@school.eg.fake", false},
      {"", "boss@school.eg", false},
      {" , ,", "", false},  // an account without an address never matches a blank entry
      {"boss@school.eg,", "", false},
  };
  for (const auto &c : cases) {
    Config::setForTesting(Json{{"accounts", {{"platformAdminEmails", c.setting}}}});
    signInAs(QString::fromUtf8(c.email));
    EXPECT_EQ(TeacherAuthService::isPlatformAdmin(), c.admin) << c.setting << " / " << c.email;
  }
  Config::setForTesting(Json::object());
  signInAs(QStringLiteral("boss@school.eg"));
  EXPECT_FALSE(TeacherAuthService::isPlatformAdmin());  // no setting at all
  Platform::install(PlatformServices{});
  EXPECT_FALSE(TeacherAuthService::isPlatformAdmin());  // nobody signed in
}

TEST_F(TeacherAccountChecksTest, AGoogleAccountCountsAsVerified) {
  signInAs(QStringLiteral("a@gmail.com"), {QStringLiteral("google.com")});
  EXPECT_TRUE(TeacherAuthService::isEmailVerified());
  signInAs(QStringLiteral("a@b.c"), {QStringLiteral("password")});
  EXPECT_FALSE(TeacherAuthService::isEmailVerified());
  signInAs(QStringLiteral("a@b.c"), {QStringLiteral("password")}, true);
  EXPECT_TRUE(TeacherAuthService::isEmailVerified());
  Platform::install(PlatformServices{});
  EXPECT_FALSE(TeacherAuthService::isEmailVerified());
}

}  // namespace
