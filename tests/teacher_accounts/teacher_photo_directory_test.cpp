// The photo directory: its sources, the 6-hour page lifetime and the lookup's order.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/config.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "teacher_cloud_test.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/fake_http_endpoint.h"
#include "support/test_root.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teachers_service.h"

namespace {

class TeacherPhotoDirectoryTest : public TeacherCloudTest {
 protected:
  void SetUp() override {
    TeacherCloudTest::SetUp();
    TeachersService::resetPhotoDirectoryForTesting();
    Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(12, 0)));
    page_.respondText(
        QStringLiteral("/p/teachers.html"),
        "{name: \"\xd9\x85\xd8\xb3\xd8\xaa\xd8\xb1 \xd9\x83\xd8\xb1\xd9\x8a\xd9\x85 \xd8\xb9\xd8\xa7\xd8\xaf\xd9\x84\", "
        "img: \"https://img.example/s1600/karim.jpg\"}\n"
        "{name: \"Bad\", img: \"data:image/png;base64,AA\"}\n"
        "{name: \"Rel\", img: \"/photos/rel.jpg\"}");
    Config::setForTesting(Json{{"endpoints", {{"webHost", page_.url().toString().toStdString()}}}});
  }
  void TearDown() override {
    Config::resetForTesting();
    TeachersService::resetPhotoDirectoryForTesting();
    TeacherAuthService::resetForTesting();
  }
  int pageReads() const { return int(page_.requestsTo(QStringLiteral("/p/teachers.html")).size()); }
  FakeHttpEndpoint page_;
};

TEST_F(TeacherPhotoDirectoryTest, TheSyncReadsPageAndCloudOnceAndTheLookupFindsTitledNames) {
  seedDocument(QStringLiteral("teachers/a"),
               Json{{"displayName", "Heba"},
                    {"claimedTeacherName", QStringLiteral(u"مس هبة الزيات").toStdString()},
                    {"photoUrl", "https://img.example/heba.jpg"}});
  seedDocument(QStringLiteral("teachers/b"), Json{{"displayName", QStringLiteral(u"مستر").toStdString()},
                                                  {"photoUrl", "https://img.example/title.jpg"}});
  EXPECT_TRUE(runTask(TeachersService::syncFromWebsite()));
  EXPECT_FALSE(runTask(TeachersService::syncFromWebsite()));  // once a run
  EXPECT_EQ(pageReads(), 1);

  EXPECT_EQ(TeachersService::getPhotoUrl(QStringLiteral(u"أ/ كريم عادل")),
            QStringLiteral("https://img.example/s220/karim.jpg"));
  EXPECT_EQ(TeachersService::getPhotoUrl(QStringLiteral(u"مس هبة الزيات")),
            QStringLiteral("https://img.example/heba.jpg"));
  EXPECT_EQ(TeachersService::getPhotoUrl(QStringLiteral("Heba")), QStringLiteral("https://img.example/heba.jpg"));
  EXPECT_TRUE(TeachersService::getPhotoUrl(QStringLiteral("Bad")).isEmpty());
  EXPECT_TRUE(TeachersService::getPhotoUrl(QStringLiteral("Rel")).isEmpty());
  // A title-only profile is not everyone's photo, and a title-only name has none.
  EXPECT_TRUE(TeachersService::getPhotoUrl(QStringLiteral(u"مستر زياد فهمي")).isEmpty());
  EXPECT_TRUE(TeachersService::getPhotoUrl(QStringLiteral(u"مستر")).isEmpty());
  EXPECT_EQ(runTask(TeacherAuthService::fetchAllCustomTeacherPhotos()).size(), 3);
}

TEST_F(TeacherPhotoDirectoryTest, ASavedMapKeepsThePageAwayForSixHours) {
  Preferences::setString(QStringLiteral("cached_teacher_photos_v1"),
                         QStringLiteral("{\"x\":\"https://img.example/x.jpg\"}"));
  const struct {
    qint64 ageHours;
    int reads;
  } cases[] = {{2, 0}, {7, 1}};
  for (const auto &c : cases) {
    TeachersService::resetPhotoDirectoryForTesting();
    const int before = pageReads();
    Preferences::setInt(QStringLiteral("cached_teacher_photos_site_ts"), Clock::nowMs() - c.ageHours * 3600000);
    runTask(TeachersService::syncFromWebsite());
    EXPECT_EQ(pageReads() - before, c.reads) << c.ageHours;
    EXPECT_EQ(TeachersService::getPhotoUrl(QStringLiteral("x")), QStringLiteral("https://img.example/x.jpg"));
  }
}

TEST_F(TeacherPhotoDirectoryTest, ADamagedSavedMapIsKeptAsideAndTheSyncGoesOn) {
  const QString key = QStringLiteral("cached_teacher_photos_v1");
  for (const QString &damaged : {QStringLiteral("{\"x\":"), QStringLiteral("[1,2]"), QStringLiteral("not json")}) {
    TeachersService::resetPhotoDirectoryForTesting();
    TeacherAuthService::resetForTesting();
    Preferences::remove(key + QStringLiteral(".unreadable"));  // each case on its own
    Preferences::setString(key, damaged);
    Preferences::setInt(QStringLiteral("cached_teacher_photos_site_ts"), Clock::nowMs());
    const int before = pageReads();
    EXPECT_TRUE(runTask(TeachersService::syncFromWebsite())) << damaged.toStdString();
    EXPECT_EQ(pageReads() - before, 1) << damaged.toStdString();
    EXPECT_EQ(TeachersService::getPhotoUrl(QStringLiteral(u"أ/ كريم عادل")),
              QStringLiteral("https://img.example/s220/karim.jpg"));
    EXPECT_EQ(Preferences::getString(key + QStringLiteral(".unreadable"), QString()), damaged);
    // The map is written again, readable, so the next run starts from it.
    EXPECT_TRUE(Preferences::getString(key, QString()).contains(QStringLiteral("karim")));
  }
}

TEST_F(TeacherPhotoDirectoryTest, WithoutAConfiguredSiteNoPageIsRead) {
  Config::resetForTesting();
  EXPECT_FALSE(runTask(TeachersService::syncFromWebsite()));
  EXPECT_EQ(pageReads(), 0);
}

}  // namespace
