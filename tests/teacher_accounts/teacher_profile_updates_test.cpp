#include <gtest/gtest.h>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/document_reference.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "services/user_role_service.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "services/device_state_scope.h"

namespace {

TEST(SanitizeAppSlug, MakesTheSlugForm) {
  const QList<QPair<QString, QString>> cases = {
      {QStringLiteral("  Mr Ahmed.--Ali  "), QStringLiteral("mr-ahmed-ali")},
      {QStringLiteral(u"مستر أحمد"), QString()},
      {QString(50, QLatin1Char('a')), QString(40, QLatin1Char('a'))},
      {QString(39, QLatin1Char('b')) + QStringLiteral("-cdefgh"), QString(39, QLatin1Char('b'))},
  };
  for (const auto &[text, slug] : cases)
    EXPECT_EQ(TeacherAuthService::sanitizeAppSlug(text), slug) << text.toStdString();
}

class TeacherProfileUpdatesTest : public PlatformTest {
 protected:
  void SetUp() override {
    Cloud::installInto(services_);
    Platform::install(services_);
    TeacherAuthService::resetForTesting();
    profile_ = runTask(TeacherAuthService::signInWithEmail(QStringLiteral("t@b.c"), QStringLiteral("secret1"), true,
                                                           QStringLiteral("Teacher")))
                   .value();
  }
  void TearDown() override {
    CloudRules::restrictForTesting({});
    TeacherAuthService::resetForTesting();
  }
  Json stored() const {
    return runTask(DocumentReference(services_.cloudDatabase, QStringLiteral("teachers/") + profile_.uid).get()).data;
  }
  bool pending() const {
    return Preferences::getBool(QStringLiteral("pending_teacher_profile_sync_") + profile_.uid, false);
  }

  PlatformServices services_;
  TeacherProfile profile_;
};

TEST_F(TeacherProfileUpdatesTest, EditsAreMergedPublishedAndCopiedToTheTools) {
  EXPECT_FALSE(runTask(TeacherAuthService::updateProfile({.displayName = QStringLiteral("   ")})));
  EXPECT_EQ(stored()["displayName"], "Teacher");

  EXPECT_TRUE(runTask(TeacherAuthService::updateProfile(
      {.displayName = QStringLiteral(" New "), .phone = QString(""), .whatsapp = QStringLiteral(" 0111 ")})));
  EXPECT_EQ(stored()["displayName"], "New");
  // The phone is the owner's own: it goes to the private document, not the public profile.
  EXPECT_FALSE(stored().contains("phone"));
  EXPECT_EQ(
      readAsOperator(QStringLiteral("teachers/") + profile_.uid + QStringLiteral("/private/contact")).data["phone"],
      "");
  EXPECT_EQ(TeacherAuthService::currentProfileNotifier().value()->whatsapp, QStringLiteral("0111"));
  // Copied to the tools under the teacher's own keys.
  EXPECT_EQ(Preferences::getString(DeviceStateScope::key(QStringLiteral("saved_teacher_phone")), QString()),
            QStringLiteral("0111"));
  EXPECT_TRUE(TeacherAuthService::getCachedProfileFor(QStringLiteral("New")));
  EXPECT_FALSE(pending());
}

TEST_F(TeacherProfileUpdatesTest, AFailedWriteIsNotReportedAsSaved) {
  CloudRules::restrictForTesting(
      [](const RuleRequest &request) { return request.operation == RuleRequest::Operation::get; });
  EXPECT_FALSE(runTask(TeacherAuthService::updateProfile({.bio = QStringLiteral("bio")})));
  EXPECT_EQ(TeacherAuthService::currentProfileNotifier().value()->bio, QStringLiteral("bio"));
  EXPECT_TRUE(pending());
}

TEST_F(TeacherProfileUpdatesTest, AppSlugMustBeLongEnoughAndFree) {
  EXPECT_TRUE(runTask(TeacherAuthService::saveTeacherAppConfig(Json::object(), QStringLiteral("a!")))
                  ->contains(QStringLiteral("3")));
  seedDocument(QStringLiteral("teachers/other"), Json{{"appSlug", "taken"}});
  const auto refused = runTask(TeacherAuthService::saveTeacherAppConfig(Json::object(), QStringLiteral("Taken")));
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->contains(QStringLiteral("(taken)")));

  EXPECT_FALSE(runTask(TeacherAuthService::saveTeacherAppConfig(Json{{"theme", 2}}, QStringLiteral("Mr Teacher"))));
  EXPECT_FALSE(runTask(TeacherAuthService::saveTeacherAppConfig(Json{{"theme", 3}}, QStringLiteral("mr-teacher"))));
  EXPECT_EQ(stored()["appSlug"], "mr-teacher");
  EXPECT_EQ(stored()["appConfig"]["theme"], 3);
  EXPECT_EQ(TeacherAuthService::currentProfileNotifier().value()->appSlug, QStringLiteral("mr-teacher"));
}

// A uniqueness query that cannot run is passed over and the save goes on; the slug's claim,
// read in the save's own transaction, still keeps another teacher's slug from this account.
TEST_F(TeacherProfileUpdatesTest, AFailingUniquenessQueryIsPassedOverAndTheClaimStillHolds) {
  CloudRules::restrictForTesting(
      [](const RuleRequest &request) { return request.operation != RuleRequest::Operation::list; });
  EXPECT_FALSE(runTask(TeacherAuthService::saveTeacherAppConfig(Json::object(), QStringLiteral("mr-teacher"))));
  EXPECT_EQ(stored()["appSlug"], "mr-teacher");
  seedDocument(QStringLiteral("teacher_slugs/held"), Json{{"uid", "other"}});
  const auto refused = runTask(TeacherAuthService::saveTeacherAppConfig(Json::object(), QStringLiteral("held")));
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->contains(QStringLiteral("(held)")));
  EXPECT_EQ(stored()["appSlug"], "mr-teacher");
}

}  // namespace
