// The schedule-and-cards page as a teacher uses it: where it opens, a school period entered and
// cleared, a group's meeting times saved through the groups ledger, the notice about entries
// the store kept aside, and a card's data sent to a parent.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/core/clipboard.h"
#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/snack_bar.h"
#include "support/coro.h"
#include "support/fake_devices.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_groups/student_portal_link.h"
#include "teacher_groups/teacher_groups_service.h"
#include "timetable/school_timetable_service.h"
#include "timetable/weekly_schedule_pdf_builder.h"
#include "timetable_screens/card_whatsapp_sending.h"
#include "timetable_screens/teacher_schedule_and_cards_page.h"

namespace {

TeacherGroup storedGroup(const QString &id, const QString &name, int students) {
  TeacherGroup group;
  group.id = id;
  group.name = name;
  for (int i = 0; i < students; ++i) {
    GroupStudent student;
    student.id = id + QStringLiteral("_s%1").arg(i);
    student.name = QStringLiteral(u"طالب %1").arg(i);
    group.students << student;
  }
  return group;
}

class ScheduleAndCardsPageTest : public PlatformTest {
 protected:
  void SetUp() override {
    TeacherGroupsService::resetForTesting();
    PlatformServices services;
    services.urlLauncher = launcher_;
    Platform::install(services);
    Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 18), QTime(10, 0)));  // a Friday
  }
  void TearDown() override {
    page_.reset();
    TeacherGroupsService::resetForTesting();
  }

  TeacherScheduleAndCardsPage *open(const ScheduleAndCardsInputs &inputs) {
    page_ = std::make_unique<TeacherScheduleAndCardsPage>(inputs);
    page_->resize(900, 760);
    page_->show();
    EXPECT_TRUE(eventually([&] { return !page_->state()->loading(); }));
    settleUi();
    return page_.get();
  }

  QDialog *dialog(const QString &name) {
    QDialog *found = nullptr;
    eventually([&] {
      found = page_->findChild<QDialog *>(name);
      return found && found->isVisible();
    });
    return found;
  }

  void click(QWidget *within, const QString &name) {
    auto *button = within->findChild<QAbstractButton *>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    button->click();
    settleUi();
  }

  std::shared_ptr<RecordingUrlLauncher> launcher_ = std::make_shared<RecordingUrlLauncher>();
  std::unique_ptr<TeacherScheduleAndCardsPage> page_;
};

TEST_F(ScheduleAndCardsPageTest, OpensOnTheClampedTabAndModeWithTodaysDaysAndTheFirstGroupForAnUnknownId) {
  runTask(TeacherGroupsService::saveGroups({storedGroup(QStringLiteral("g1"), QStringLiteral("A"), 2),
                                            storedGroup(QStringLiteral("g2"), QStringLiteral("B"), 0)}));
  TeacherScheduleAndCardsPage *page = open({5, -1, QStringLiteral("nobody")});
  EXPECT_EQ(page->currentTab(), 1);
  EXPECT_EQ(page->state()->scheduleMode(), ScheduleAndCardsState::groupsMode);
  EXPECT_EQ(page->state()->selectedWeekday(), QStringLiteral(u"الجمعة"));
  EXPECT_EQ(page->state()->selectedSchoolDay(), 0);  // Friday: no school, Sunday shown
  ASSERT_TRUE(page->state()->selectedGroup());
  EXPECT_EQ(page->state()->selectedGroup()->id, QStringLiteral("g1"));
  EXPECT_TRUE(page->findChild<QPushButton *>(QStringLiteral("a4SheetsButton"))->isEnabled());
  // The printed code opens the portal: students without a secret got one on opening.
  for (const GroupStudent &s : page->state()->selectedGroup()->students) EXPECT_FALSE(s.portalSecret.isEmpty());

  page->state()->selectGroup(QStringLiteral("g2"));
  settleUi();
  EXPECT_FALSE(page->findChild<QPushButton *>(QStringLiteral("a4SheetsButton"))->isEnabled());
  EXPECT_NE(page->findChild<QWidget *>(QStringLiteral("noStudentsNote")), nullptr);
}

TEST_F(ScheduleAndCardsPageTest, APeriodIsEnteredFromItsCardKeptWhenClearedAndRemovedWithItsButton) {
  TeacherScheduleAndCardsPage *page = open({0, 1, std::nullopt});
  ASSERT_EQ(page->state()->scheduleMode(), ScheduleAndCardsState::schoolMode);
  const auto openPeriod = [&] {
    QWidget *card = page->findChild<QWidget *>(QStringLiteral("periodCard3"));
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card, Qt::LeftButton);
  };
  openPeriod();
  QDialog *form = dialog(QStringLiteral("schoolPeriodDialog"));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("classLabelField"))->text(), QStringLiteral("3/A"));
  EXPECT_EQ(form->findChild<QComboBox *>(QStringLiteral("gradeChoice"))->currentData().toString(),
            QStringLiteral("prep3"));
  EXPECT_EQ(form->findChild<QPushButton *>(QStringLiteral("removePeriodButton")), nullptr);
  click(form, QStringLiteral("savePeriodButton"));
  ASSERT_TRUE(eventually([&] { return page->state()->timetable().size() == 1; }));
  const QList<SchoolTimetableSlot> stored = runTask(SchoolTimetableService::loadSlots());
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored.first().classLabel, QStringLiteral("3/A"));
  EXPECT_EQ(stored.first().dayIndex, 0);
  EXPECT_EQ(stored.first().period, 3);

  openPeriod();
  form = dialog(QStringLiteral("schoolPeriodDialog"));
  ASSERT_NE(form, nullptr);
  form->findChild<QLineEdit *>(QStringLiteral("classLabelField"))->setText(QStringLiteral("  "));
  click(form, QStringLiteral("savePeriodButton"));
  ASSERT_TRUE(eventually([&] { return !page->findChild<QDialog *>(QStringLiteral("schoolPeriodDialog")); }));
  EXPECT_EQ(runTask(SchoolTimetableService::loadSlots()), stored);

  openPeriod();
  form = dialog(QStringLiteral("schoolPeriodDialog"));
  ASSERT_NE(form, nullptr);
  click(form, QStringLiteral("removePeriodButton"));
  ASSERT_TRUE(eventually([&] { return page->state()->timetable().isEmpty(); }));
  EXPECT_TRUE(runTask(SchoolTimetableService::loadSlots()).isEmpty());
}

TEST_F(ScheduleAndCardsPageTest, AGroupsMeetingTimesAreSavedThroughTheLedgerAndListItUnderEachDayTheyName) {
  runTask(TeacherGroupsService::saveGroups({storedGroup(QStringLiteral("g1"), QStringLiteral("A"), 1)}));
  TeacherScheduleAndCardsPage *page = open({0, 0, std::nullopt});
  click(page, QStringLiteral("editGroupSchedule"));
  QDialog *form = dialog(QStringLiteral("groupScheduleDialog"));
  ASSERT_NE(form, nullptr);
  form->findChild<QLineEdit *>(QStringLiteral("groupScheduleField"))->setText(QStringLiteral(u" الأحد والأربعاء 6 م "));
  click(form, QStringLiteral("saveScheduleButton"));
  ASSERT_TRUE(eventually(
      [&] { return page->state()->groups().first().scheduleLabel == QStringLiteral(u"الأحد والأربعاء 6 م"); }));
  EXPECT_EQ(runTask(TeacherGroupsService::loadGroups()).first().scheduleLabel, QStringLiteral(u"الأحد والأربعاء 6 م"));
  for (const QString &day : {QStringLiteral(u"الأحد"), QStringLiteral(u"الأربعاء")})
    EXPECT_EQ(WeeklySchedulePdfBuilder::groupsForDay(page->state()->groups(), day).size(), 1);
  page->state()->setSelectedWeekday(QStringLiteral(u"الأحد"));
  settleUi();
  EXPECT_EQ(page->findChildren<QWidget *>(QStringLiteral("dayGroupCard")).size(), 1);
}

TEST_F(ScheduleAndCardsPageTest, AnUnreadableStoredPeriodIsSaidAndKeptWhileTheOthersShow) {
  Preferences::setString(SchoolTimetableService::storageKey,
                         QStringLiteral(R"([{"dayIndex": "x"}, {"dayIndex": 1, "period": 2, "classLabel": "2/B"}])"));
  TeacherScheduleAndCardsPage *page = open({0, 1, std::nullopt});
  EXPECT_EQ(page->state()->timetable().size(), 1);
  auto *notice = page->findChild<QLabel *>(QStringLiteral("storeNotice"));
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->isVisible());
  EXPECT_EQ(Preferences::getStringList(SchoolTimetableService::keptAsideKey).value_or(QStringList()).size(), 1);
}

TEST_F(ScheduleAndCardsPageTest, ACardIsSentOnlyToAUsableNumberAndOtherwiseCopiedWithTheReason) {
  TeacherGroup group = storedGroup(QStringLiteral("g1"), QStringLiteral("A"), 1);
  GroupStudent student = group.students.first();
  const struct {
    QString phone;
    bool opened;
  } cases[] = {{QString(), false},
               {QStringLiteral("   "), false},
               {QStringLiteral("no number"), false},
               {QStringLiteral("010 1234 5678"), true}};
  for (const auto &c : cases) {
    launcher_->opened.clear();
    Clipboard::setText(QString());
    student.parentPhone = c.phone;
    card_whatsapp_sending::send(QStringLiteral("ST-1"), group, student, QStringLiteral("T"));
    EXPECT_EQ(launcher_->opened.size(), c.opened ? 1 : 0) << c.phone.toStdString();
    EXPECT_EQ(Clipboard::text().contains(QStringLiteral("ST-1")), !c.opened) << c.phone.toStdString();
    if (!c.opened) {
      ASSERT_TRUE(SnackBar::lastShown()) << c.phone.toStdString();
      EXPECT_TRUE(SnackBar::lastShown()->text.contains(QStringLiteral(u"نسخ"))) << c.phone.toStdString();
    }
  }
}

// Where a card's QR code can carry no link (and so the card asks nobody to scan it), the cards tab
// tells the teacher why and what makes one: the deployment's web host, or a saved app name.
TEST_F(ScheduleAndCardsPageTest, TheCardsTabSaysWhenTheirQrCodesCarryNoLink) {
  runTask(TeacherGroupsService::saveGroups({storedGroup(QStringLiteral("g1"), QStringLiteral("A"), 2)}));
  TeacherProfile named;
  named.uid = QStringLiteral("t1");
  named.displayName = QStringLiteral("Mona");
  TeacherProfile withSlug = named;
  withSlug.appSlug = QStringLiteral("mr-ahmed");
  const struct {
    const char *host;
    TeacherProfile profile;
    QString says;  // empty: no notice
  } cases[] = {
      {"", withSlug, student_portal_link::missingWebHostReason()},
      {"https://academy.example.org", named, QStringLiteral(u"تطبيقي الخاص")},
      {"https://academy.example.org", withSlug, {}},
  };
  for (const auto &c : cases) {
    Config::setForTesting(Json{{"endpoints", {{"webHost", c.host}}}});
    TeacherAuthService::currentProfileNotifier().set(c.profile);
    TeacherScheduleAndCardsPage *page = open({1, 0, QStringLiteral("g1")});
    auto *notice = page->findChild<QLabel *>(QStringLiteral("cardsLinkNotice"));
    EXPECT_EQ(notice != nullptr, !c.says.isEmpty()) << c.host;
    if (notice) EXPECT_TRUE(notice->text().contains(c.says)) << notice->text().toStdString();
  }
  TeacherAuthService::currentProfileNotifier().set(std::nullopt);
  Config::resetForTesting();
}

}  // namespace
