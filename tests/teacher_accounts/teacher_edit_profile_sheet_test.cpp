// The profile editor through its widgets with a real account: what it opens with, what a
// save stores, the schedules it stages, and that nothing reaches the profile without a save.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/platform_services.h"
#include "platform/ui/snack_bar.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "teacher_accounts/center_schedule.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_edit_profile_sheet.h"

namespace {

class TeacherEditProfileSheetTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformServices services;
    Cloud::installInto(services);
    Platform::install(services);
    TeacherAuthService::resetForTesting();
    SnackBar::resetForTesting();
    uid_ = runTask(TeacherAuthService::signInWithEmail(QStringLiteral("heba@b.c"), QStringLiteral("secret1"), true, QStringLiteral("Heba")))->uid;
    runTask(TeacherAuthService::updateProfile({.phone = QStringLiteral("0111"), .bio = QStringLiteral("Old bio")}));
  }
  void TearDown() override {
    CloudRules::restrictForTesting({});
    center_schedule::setGroupsLoader({});
    TeacherAuthService::resetForTesting();
  }
  void open() {
    sheet_ = std::make_unique<TeacherEditProfileSheet>(*TeacherAuthService::currentProfileNotifier().value(), [this] { ++saved_; });
    sheet_->show();
  }
  template <typename W>
  W *child(const char *name) const {
    return sheet_->findChild<W *>(QString::fromLatin1(name));
  }
  void save() { runTask(sheet_->handleSave()); }
  Json stored() { return readAsOperator(QStringLiteral("teachers/") + uid_).data; }

  QString uid_;
  std::unique_ptr<TeacherEditProfileSheet> sheet_;
  int saved_ = 0;
};

TEST_F(TeacherEditProfileSheetTest, OpensWithThePhoneStandingInForAMissingWhatsapp) {
  open();
  EXPECT_EQ(child<QLineEdit>("whatsapp")->text(), QStringLiteral("0111"));
  EXPECT_EQ(child<QLineEdit>("displayName")->text(), QStringLiteral("Heba"));
  EXPECT_EQ(child<QPlainTextEdit>("bio")->toPlainText(), QStringLiteral("Old bio"));
  EXPECT_TRUE(child<QWidget>("schedulesEmpty"));
  EXPECT_EQ(sheet_->layoutDirection(), Qt::RightToLeft);
}

TEST_F(TeacherEditProfileSheetTest, SaveTrimsClearsAndKeepsAnEmptyNamesOldValue) {
  open();
  child<QLineEdit>("displayName")->setText(QStringLiteral("   "));
  child<QLineEdit>("schoolName")->setText(QStringLiteral("  Nile School  "));
  child<QLineEdit>("phone")->clear();
  child<QPlainTextEdit>("bio")->setPlainText(QStringLiteral("  Line one\n  line two  "));
  child<QCheckBox>("allowReviews")->setChecked(false);
  save();
  EXPECT_EQ(saved_, 1);
  const Json doc = stored();
  EXPECT_EQ(doc["displayName"], "Heba");
  EXPECT_EQ(doc["schoolName"], "Nile School");
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers/") + uid_ + QStringLiteral("/private/contact")).data["phone"], "");
  EXPECT_EQ(doc["whatsapp"], "0111");
  EXPECT_EQ(doc["bio"], "Line one\n  line two");
  EXPECT_EQ(doc["allowReviews"], false);
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::success);
}

TEST_F(TeacherEditProfileSheetTest, AFailedCloudWriteIsNotReportedSavedAndTheSheetStays) {
  open();
  child<QLineEdit>("governorate")->setText(QStringLiteral(u"الجيزة"));
  CloudRules::restrictForTesting([](const RuleRequest &request) { return !request.path.startsWith(QStringLiteral("teachers/")); });
  save();
  EXPECT_EQ(saved_, 0);
  EXPECT_TRUE(SnackBar::lastShown()->text.startsWith(QStringLiteral(u"تعذر الحفظ: ")));
  EXPECT_FALSE(sheet_->isSaving());
  EXPECT_TRUE(child<QPushButton>("saveProfile")->isEnabled());
}

TEST_F(TeacherEditProfileSheetTest, SchedulesAreStagedAndImportedOnceEach) {
  open();
  center_schedule::setGroupsLoader([] {
    return QList<ScheduleGroup>{{QStringLiteral("g1"), QStringLiteral(" Nasr Hall "), QStringLiteral("Sec 3"), QStringLiteral("Sun"), 12},
                                {QStringLiteral("g2"), QStringLiteral("nasr hall"), QStringLiteral(" sec 3 "), QString(), 0},
                                {QStringLiteral("g3"), QStringLiteral("Online"), QString(), QString(), 0}};
  });
  sheet_->importSchedulesFromGroups();
  ASSERT_EQ(sheet_->centerSchedules().size(), 2);
  EXPECT_EQ(sheet_->centerSchedules()[0]["id"], "grp_g1");
  EXPECT_EQ(sheet_->centerSchedules()[0]["notes"], QStringLiteral(u"مجموعة نشطة (12 طلاب مسجلين)").toStdString());
  EXPECT_EQ(sheet_->centerSchedules()[1]["notes"], "");
  sheet_->importSchedulesFromGroups();
  EXPECT_EQ(sheet_->centerSchedules().size(), 2);
  EXPECT_EQ(SnackBar::lastShown()->text, QStringLiteral(u"جميع مجموعاتك مضافة بالفعل في جدول المواعيد."));
  EXPECT_EQ(sheet_->findChildren<QWidget *>(QStringLiteral("scheduleCard")).size(), 2);

  // Nothing reaches the profile until a save; deleting and saving stores the rest.
  EXPECT_TRUE(TeacherAuthService::currentProfileNotifier().value()->centerSchedules.isEmpty());
  sheet_->removeSchedule(0);
  save();
  ASSERT_EQ(stored()["centerSchedules"].size(), 1u);
  EXPECT_EQ(stored()["centerSchedules"][0]["centerName"], "Online");
}

TEST(CenterScheduleEntries, PlacedKeepsPositionAndOutOfRangeAppends) {
  const QList<Json> list = {Json{{"id", "1"}}, Json{{"id", "2"}}};
  const Json edited = center_schedule::fromDialog(QStringLiteral("2"), QStringLiteral(" Hall "), {}, {}, {}, QStringLiteral("x"), {});
  EXPECT_EQ(center_schedule::placed(list, edited, 1)[1]["centerName"], "Hall");
  EXPECT_EQ(center_schedule::placed(list, edited, 5).size(), 3);
  EXPECT_FALSE(center_schedule::fromDialog(QString(), QStringLiteral("A"), {}, {}, {}, QStringLiteral("x"), {})["id"].get<std::string>().empty());
  EXPECT_EQ(center_schedule::status(Json::object()), QStringLiteral(u"متاح للتسجيل"));
  EXPECT_EQ(center_schedule::statusColor(QStringLiteral("other")), center_schedule::statusColor(QStringLiteral(u"متاح للتسجيل")));
  EXPECT_NE(center_schedule::statusColor(QStringLiteral(u"مكتمل العدد")), center_schedule::statusColor(QStringLiteral("other")));
}

}  // namespace
