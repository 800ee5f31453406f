#include <gtest/gtest.h>

#include "platform/core/preferences.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "teacher_accounts/teacher_auth_service.h"

namespace {

TeacherProfile profile(const Json &fields) { return TeacherProfile::fromCacheMap(QStringLiteral("u"), fields); }

QString pref(const char *key) { return Preferences::getString(QString::fromLatin1(key), QStringLiteral("(unset)")); }

class BrandingCopyTest : public PlatformTest {};

TEST_F(BrandingCopyTest, DisplayNameFillsEveryNameKeyAndWhatsappStandsInForPhone) {
  runTask(TeacherAuthService::syncBrandingToLocalTools(profile(Json{{"displayName", "  Mona  "},
                                                                    {"phone", " "},
                                                                    {"whatsapp", " 0111 "},
                                                                    {"schoolName", ""},
                                                                    {"teachingLocations", " Centre "}})));
  for (const char *key :
       {"vespra_exam_teacher_name", "rev_sheet_teacher_name", "saved_teacher_name", "vespra_prep_teacher_name"}) {
    EXPECT_EQ(pref(key), QStringLiteral("Mona")) << key;
  }
  for (const char *key : {"vespra_exam_teacher_phone", "rev_sheet_teacher_phone", "saved_teacher_phone"}) {
    EXPECT_EQ(pref(key), QStringLiteral("0111")) << key;
  }
  EXPECT_EQ(pref("vespra_exam_school_name"), QStringLiteral("Centre"));
}

TEST_F(BrandingCopyTest, ClaimedAndEnglishNamesWinAndEmptyValuesKeepOldKeys) {
  Preferences::setString(QStringLiteral("saved_teacher_phone"), QStringLiteral("old"));
  Preferences::setString(QStringLiteral("vespra_exam_school_name"), QStringLiteral("old school"));
  runTask(TeacherAuthService::syncBrandingToLocalTools(profile(
      Json{{"displayName", "Mona"}, {"claimedTeacherName", " Mona Adel "}, {"examHeaderNameEn", " Mrs. Mona "}})));
  EXPECT_EQ(pref("vespra_exam_teacher_name"), QStringLiteral("Mrs. Mona"));
  EXPECT_EQ(pref("rev_sheet_teacher_name"), QStringLiteral("Mona Adel"));
  EXPECT_EQ(pref("saved_teacher_phone"), QStringLiteral("old"));
  EXPECT_EQ(pref("rev_sheet_teacher_phone"), QStringLiteral("(unset)"));
  EXPECT_EQ(pref("vespra_exam_school_name"), QStringLiteral("old school"));
}

class PublicProfileCacheTest : public PlatformTest {
 protected:
  void SetUp() override { TeacherAuthService::resetForTesting(); }
  void TearDown() override { TeacherAuthService::resetForTesting(); }
};

TEST_F(PublicProfileCacheTest, RefreshFilesUnderClaimedAndDisplayName) {
  TeacherAuthService::refreshPublicProfileCache(
      profile(Json{{"displayName", "Mona"}, {"claimedTeacherName", "Mona Adel"}}));
  TeacherAuthService::refreshPublicProfileCache(profile(Json{{"displayName", "Sara"}}));
  EXPECT_EQ(TeacherAuthService::getCachedProfileFor(QStringLiteral(" Mona Adel "))->displayName,
            QStringLiteral("Mona"));
  EXPECT_TRUE(TeacherAuthService::getCachedProfileFor(QStringLiteral("Mona")));
  EXPECT_TRUE(TeacherAuthService::getCachedProfileFor(QStringLiteral("Sara")));
  EXPECT_FALSE(TeacherAuthService::getCachedProfileFor(QStringLiteral("Nobody")));

  TeacherAuthService::invalidateTeacherCache(QStringLiteral("Mona"));
  // The claimed-name entry stays and the fallback walk still finds the display name.
  EXPECT_TRUE(TeacherAuthService::getCachedProfileFor(QStringLiteral("Mona Adel")));
  EXPECT_TRUE(TeacherAuthService::getCachedProfileFor(QStringLiteral("Mona")));
  TeacherAuthService::invalidateTeacherCache(QString());
  EXPECT_FALSE(TeacherAuthService::getCachedProfileFor(QStringLiteral("Mona Adel")));
  EXPECT_FALSE(TeacherAuthService::getCachedProfileFor(QStringLiteral("Sara")));
}

TEST_F(PublicProfileCacheTest, ABlankNameFindsNoProfile) {
  TeacherAuthService::refreshPublicProfileCache(profile(Json{{"displayName", "Mona"}}));
  for (const QString &blank : {QString(), QStringLiteral(""), QStringLiteral("   ")}) {
    EXPECT_FALSE(TeacherAuthService::getCachedProfileFor(blank)) << blank.size();
  }
}

TEST_F(PublicProfileCacheTest, ARememberedMissAnswersNoneBeforeTheWalk) {
  TeacherAuthService::rememberPublicProfile(QStringLiteral("Mona Adel"), profile(Json{{"displayName", "Mona"}}));
  TeacherAuthService::rememberPublicProfile(QStringLiteral("Mona"), std::nullopt);
  EXPECT_FALSE(TeacherAuthService::getCachedProfileFor(QStringLiteral("Mona")));
  EXPECT_TRUE(TeacherAuthService::getCachedProfileFor(QStringLiteral("Mona Adel")));
}

TEST_F(PublicProfileCacheTest, PhotoMapDropMakesItAbsent) {
  TeacherAuthService::customPhotosCache() = QMap<QString, QString>{{QStringLiteral("Mona"), QStringLiteral("url")}};
  TeacherAuthService::dropCustomPhotosCache();
  EXPECT_FALSE(TeacherAuthService::customPhotosCache());
}

}  // namespace
