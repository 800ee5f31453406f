// A student entering a teacher's academy: by link or slug with the full code from the card, the
// summary of that code and no other, the two gates, what the device remembers, the tools on
// the student's grade and unit, and the my-teacher tab that follows the remembered academy.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "academy/academy_loader.h"
#include "academy_screens/academy_portal_hooks.h"
#include "academy_screens/academy_tool_frame.h"
#include "academy_screens/my_teacher_hub_page.h"
#include "academy_screens/teacher_academy_portal_page.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "students/student_portal_code.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

const QString kTeacher = QStringLiteral("teacherMona01");
const QString kCode = QStringLiteral("ST-4821-K7QFM-2XD9P");
const QString kOtherCode = QStringLiteral("ST-4821-AAAAA-BBBBB");

Json portalSummary() {
  return Json{{"name", "Omar Adel"},       {"studentCode", json::toStd(kCode)},
              {"gradeId", "prep2"},        {"gradeLabel", "الصف الثاني الإعدادي"},
              {"groupName", "Group A"},    {"attendancePercent", 84.6},
              {"averageScorePercent", 91}, {"grades", Json::array({90, 92})},
              {"currentUnitNumber", 3.0}};
}

class AcademyPortalTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformServices services;
    Cloud::installInto(services);
    Platform::install(services);
    Config::setForTesting(Json{{"endpoints", {{"webHost", "https://academy.example.org"}}}});
    Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    seedDocument(
        QStringLiteral("teachers/") + kTeacher,
        Json{{"displayName", "Mona"},
             {"appSlug", "mr-ahmed"},
             {"appConfig", {{"appName", "Mona Academy"}, {"themeColor", "#065F46"}, {"enableDictionary", false}}}});
    seedDocument(QStringLiteral("teacher_slugs/mr-ahmed"), Json{{"uid", json::toStd(kTeacher)}});
    seedPortal(portalSummary());
    seedDocument(QStringLiteral("online_exams/e1"), Json{{"teacherUid", json::toStd(kTeacher)},
                                                         {"visibility", "public"},
                                                         {"answersSealed", true},
                                                         {"title", "Unit 3 quiz"},
                                                         {"gradeTitle", "الصف الثاني الإعدادي"},
                                                         {"createdAt", "2026-12-01"}});
    seedDocument(QStringLiteral("online_exams/e2"), Json{{"teacherUid", json::toStd(kTeacher)},
                                                         {"visibility", "public"},
                                                         {"answersSealed", true},
                                                         {"title", "Review"},
                                                         {"gradeTitle", "الصف الأول الثانوي"},
                                                         {"createdAt", "2026-12-02"}});
    requests_.clear();
    academy_portal_hooks::install(
        [this](const QString &tool, const AcademyToolRequest &r) {
          requests_.push_back({tool, r});
          return new QWidget;
        },
        {});
  }
  void TearDown() override {
    academy_portal_hooks::install({}, {});
    Clock::resetForTesting();
  }
  static void seedPortal(const Json &data) {
    seedDocument(QStringLiteral("teachers/") + kTeacher + QStringLiteral("/student_portals/") +
                     student_portal_code::documentId(kCode),
                 data);
  }
  static std::unique_ptr<TeacherAcademyPortalPage> openPortal(TeacherAcademyPortalInputs inputs = {}) {
    auto page = std::make_unique<TeacherAcademyPortalPage>(std::move(inputs));
    EXPECT_TRUE(eventually([&] { return !page->isLoading(); }));
    return page;
  }
  QList<std::pair<QString, AcademyToolRequest>> requests_;
};

TEST_F(AcademyPortalTest, TheFullCodeOpensOnlyThatStudentsSummary) {
  const AcademyLoad loaded = runTask(academy_loader::loadAcademy(
      QStringLiteral("https://academy.example.org/t/MR-AHMED?sc=st-4821-k7qfm-2xd9p"), {}, true));
  ASSERT_EQ(loaded.outcome, AcademyLoad::Outcome::loaded);
  EXPECT_EQ(loaded.state.teacherId, kTeacher);
  ASSERT_TRUE(loaded.state.portal);
  EXPECT_EQ(loaded.state.portal->name, QStringLiteral("Omar Adel"));
  EXPECT_TRUE(loaded.message.isEmpty());
  EXPECT_EQ(Preferences::getString(QStringLiteral("academy_portal_teacher_slug_v1"), {}), QStringLiteral("MR-AHMED"));
  EXPECT_EQ(Preferences::getString(QStringLiteral("academy_portal_student_code_v1"), {}), kCode);
  // Public exams only, newest first.
  ASSERT_EQ(loaded.state.exams.size(), 2);
  EXPECT_EQ(loaded.state.exams.first().examId, QStringLiteral("e2"));

  // Another code and the short code alone find no summary: the other code is not registered,
  // the short one (as the hints write it) is asked for whole, as the parent's look-up asks.
  const struct {
    QString code;
    QString message;
  } unopened[] = {
      {kOtherCode, QStringLiteral(u"كود الطالب (ST-4821-AAAAA-BBBBB) غير مسجّل لدى هذا المعلم بعد — تأكد من الكود أو "
                                  u"احجز مع المعلم للحصول على كودك.")},
      {QStringLiteral("st 4821"), student_portal_code::incompleteCodeSentence(QStringLiteral("ST-4821"))},
  };
  for (const auto &c : unopened) {
    const AcademyLoad other = runTask(academy_loader::loadAcademy(QStringLiteral("mr-ahmed"), c.code, false));
    ASSERT_EQ(other.outcome, AcademyLoad::Outcome::loaded) << c.code.toStdString();
    EXPECT_FALSE(other.state.portal) << c.code.toStdString();
    EXPECT_TRUE(other.state.isLockedForUnregisteredStudent());
    EXPECT_EQ(other.message, c.message);
  }
  EXPECT_TRUE(student_portal_code::incompleteCodeSentence(QStringLiteral("ST-4821"))
                  .startsWith(QStringLiteral(u"كود الطالب (ST-4821) ناقص")));
  for (const QString &slug :
       {QStringLiteral("../teachers"), QStringLiteral("teachers/teacherMona01"), QStringLiteral("mr ahmed")}) {
    const AcademyLoad refused = runTask(academy_loader::loadAcademy(slug, kCode, true));
    EXPECT_EQ(refused.outcome, AcademyLoad::Outcome::notFound) << slug.toStdString();
  }
  // Refused loads remember nothing.
  EXPECT_EQ(Preferences::getString(QStringLiteral("academy_portal_teacher_slug_v1"), {}), QStringLiteral("MR-AHMED"));
}

TEST_F(AcademyPortalTest, TheStudentSeesTheirCardAndToolsOnTheirGrade) {
  auto page = openPortal({.teacherSlug = QStringLiteral("https://academy.example.org/t/mr-ahmed?sc=") + kCode});
  ASSERT_EQ(page->view(), TeacherAcademyPortalPage::View::body);
  auto *attendance = page->findChild<QWidget *>(QStringLiteral("academyAttendance"));
  ASSERT_TRUE(attendance);
  EXPECT_EQ(attendance->findChild<QLabel *>(QStringLiteral("kpiValue"))->text(), QStringLiteral("85%"));
  EXPECT_EQ(page->findChild<QWidget *>(QStringLiteral("academyAverage"))
                ->findChild<QLabel *>(QStringLiteral("kpiValue"))
                ->text(),
            QStringLiteral("91%"));

  // The dictionary is switched off: four tools in two rows, no banner; the games open on the
  // student's grade and unit, in the teacher's frame.
  page->setSelectedTab(1);
  EXPECT_FALSE(page->findChild<QWidget *>(QStringLiteral("academyToolBanner")));
  EXPECT_FALSE(page->findChild<QWidget *>(QStringLiteral("academyTool_dictionary")));
  Navigator navigator;
  Navigator::setRoot(&navigator);
  navigator.push(new QWidget);
  auto *games = page->findChild<QAbstractButton *>(QStringLiteral("academyTool_games"));
  ASSERT_TRUE(games);
  games->click();
  ASSERT_EQ(requests_.size(), 1);
  EXPECT_EQ(requests_[0].first, QStringLiteral("games"));
  EXPECT_EQ(requests_[0].second.gradeId, QStringLiteral("prep2"));
  EXPECT_EQ(requests_[0].second.unitNumber, 3);
  EXPECT_EQ(requests_[0].second.lessonNumber, 1);
  auto *frame = dynamic_cast<AcademyToolFrame *>(navigator.current());
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->titleText(), QStringLiteral("Mona Academy • Omar Adel"));
  EXPECT_EQ(page->openLearningTool(QStringLiteral("Dictionary")), nullptr);
  EXPECT_NE(page->openLearningTool(QStringLiteral("QBANK")), nullptr);
  Navigator::setRoot(nullptr);

  // The content page shows the exam of the student's grade until every grade is asked for.
  EXPECT_EQ(page->state().shownExams(false).size(), 1);
  EXPECT_EQ(page->state().shownExams(true).size(), 2);
}

TEST_F(AcademyPortalTest, WrongAndExpiredCodesMeetTheirGates) {
  {
    auto page = openPortal({.teacherSlug = QStringLiteral("mr-ahmed"), .studentCode = kOtherCode});
    EXPECT_EQ(page->view(), TeacherAcademyPortalPage::View::codeGate);
    EXPECT_TRUE(page->codeMessage().contains(kOtherCode));
    // The right code at the gate opens the body.
    runTask(page->loadAcademy(page->state().gateSlug(), kCode, true));
    EXPECT_EQ(page->view(), TeacherAcademyPortalPage::View::body);
  }
  Json expired = portalSummary();
  expired["validUntil"] = "2026-12-01T10:00:00";
  seedPortal(expired);
  auto page = openPortal({.teacherSlug = QStringLiteral("mr-ahmed"), .studentCode = kCode});
  EXPECT_EQ(page->view(), TeacherAcademyPortalPage::View::expiredGate);
  EXPECT_TRUE(
      page->findChild<QLabel *>(QStringLiteral("academyExpiredText"))->text().contains(QStringLiteral("2026/12/01")));
  page->findChild<QAbstractButton *>(QStringLiteral("academyExpiredSwitch"))->click();
  EXPECT_EQ(page->view(), TeacherAcademyPortalPage::View::join);
  EXPECT_FALSE(academy_loader::hasRememberedAcademy());
}

TEST_F(AcademyPortalTest, TheRememberedAcademyOpensAgainAndLeadsTheHub) {
  {
    auto first = openPortal({.teacherSlug = QStringLiteral("mr-ahmed"), .studentCode = kCode});
    ASSERT_EQ(first->view(), TeacherAcademyPortalPage::View::body);
  }
  // A new start with no inputs finds the same student's card.
  auto again = openPortal();
  EXPECT_EQ(again->view(), TeacherAcademyPortalPage::View::body);
  ASSERT_TRUE(again->state().portal);

  const struct {
    std::optional<int> requested;
    int segment;
  } cases[] = {{std::nullopt, 1}, {0, 0}, {5, 1}, {-1, 0}};
  for (const auto &c : cases) {
    MyTeacherHubPage hub({.requestedTab = c.requested});
    EXPECT_EQ(hub.currentSegment(), c.segment);
    EXPECT_EQ(hub.academySegmentLabel(), QStringLiteral(u"أكاديمية معلمي"));
  }
  MyTeacherHubPage hub({.requestedTab = 0});
  hub.setSegment(1);
  hub.setRequestedTab(0);  // the same request: the user's choice stays
  EXPECT_EQ(hub.currentSegment(), 1);
  ASSERT_TRUE(eventually([&] { return !hub.portal()->isLoading(); }));
  hub.portal()->switchAcademy();
  EXPECT_EQ(hub.academySegmentLabel(), QStringLiteral(u"لدي كود معلم"));
  EXPECT_EQ(MyTeacherHubPage({}).currentSegment(), 0);
}

}  // namespace
