// The study cockpit on a small curriculum: which grade and lesson it opens on, stepping
// through the term, following the preferred grade, and the tool actions it hands the shell.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>

#include "platform/core/bidi_text.h"
#include "platform/core/clock.h"
#include "platform/core/number_forms.h"
#include "services/grade_preference_service.h"
#include "curriculum/curriculum_map_service.h"
#include "student_screens/cockpit_curriculum.h"
#include "student_screens/cockpit_curriculum_map.h"
#include "student_screens/cockpit_lesson_picker.h"
#include "student_screens/student_study_cockpit.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "worksheets/unified_curriculum_selector.h"

namespace {
// Two units: unit 1 with lessons 1-2, unit 2 with lesson 1; unit 3 without lessons.
class TwoUnitCurriculum : public CockpitCurriculum {
 public:
  CockpitPosition recommended(const QString &) const override { return {1, 2}; }
  QList<int> units(const QString &) const override { return {1, 2, 3}; }
  QList<CockpitLesson> lessons(const QString &, int unit) const override {
    if (unit == 1)
      return {{1, "4-5", "Hello", QStringLiteral(u"مرحباً"), {}, "Greet"},
              {2, "6-7", "Friends", {}, QStringLiteral(u"قراءة ومفردات"), {}}};
    if (unit == 2) return {{1, "8-9", "Home", QStringLiteral(u"البيت"), {}, {}}};
    return {};
  }
  CockpitProgress progress(const QString &, int unit, int lesson) const override {
    const int position = unit == 1 ? lesson : 3;
    return {position, position / 3.0, 3};
  }
  std::optional<CockpitPosition> next(const QString &, int unit, int lesson) const override {
    if (unit == 1 && lesson == 1) return CockpitPosition{1, 2};
    if (unit == 1 && lesson == 2) return CockpitPosition{2, 1};
    return std::nullopt;
  }
  std::optional<CockpitPosition> previous(const QString &, int unit, int lesson) const override {
    if (unit == 2) return CockpitPosition{1, 2};
    if (unit == 1 && lesson == 2) return CockpitPosition{1, 1};
    return std::nullopt;
  }
};

GradeOption option(const QString &id) {
  for (const GradeOption &o : allGradeOptions()) {
    if (o.gradeId == id) return o;
  }
  return {};
}

class StudyCockpitTest : public PlatformTest {
 protected:
  void SetUp() override {
    GradePreferenceService::resetForTesting();
    CockpitCurriculum::install(std::make_shared<TwoUnitCurriculum>());
  }
  void TearDown() override { CockpitCurriculum::install(nullptr); }
  static QString middle(StudentStudyCockpit &c) { return c.findChild<QPushButton *>("lessonMiddle")->text(); }
  static QPushButton *button(StudentStudyCockpit &c, const char *name) { return c.findChild<QPushButton *>(name); }
};

TEST_F(StudyCockpitTest, OpensOnThePreferredGradesLessonAndStepsThroughTheTerm) {
  runTask(GradePreferenceService::setGrade(option("m1")));
  StudentStudyCockpit cockpit({});
  EXPECT_EQ(cockpit.currentGradeId(), "prep1");
  EXPECT_EQ(middle(cockpit),
            QStringLiteral(u"Unit 1 • Lesson 2 (6-7)\nFriends • قراءة ومفردات"));  // no Arabic title: the kind
  EXPECT_EQ(
      cockpit.findChild<QLabel *>("lessonProgress")->text(),
      bidi::rightToLeftLine(QStringLiteral(u"الدرس ") + number_forms::fraction(2, 3) + number_forms::percentAfter(67)));
  cockpit.stepNext();
  EXPECT_EQ(cockpit.currentUnitNumber(), 2);
  EXPECT_FALSE(button(cockpit, "nextLesson")->isEnabled());
  cockpit.stepNext();  // at the end: nothing
  EXPECT_EQ(cockpit.currentUnitNumber(), 2);
  cockpit.stepPrevious();
  cockpit.stepPrevious();
  EXPECT_EQ(cockpit.currentLessonNumber(), 1);
  EXPECT_FALSE(button(cockpit, "previousLesson")->isEnabled());
  // The English goal is laid out as one left-to-right stretch, its end included.
  const QString objective = cockpit.findChild<QLabel *>("lessonObjective")->text();
  EXPECT_TRUE(objective.contains(QChar(0x2066)) && objective.endsWith(QStringLiteral("Greet") + QChar(0x2069)))
      << objective.toStdString();
  // A unit without lessons shows only its numbers.
  cockpit.applyLesson(QStringLiteral("prep1"), 3, 4);
  EXPECT_EQ(middle(cockpit), "Unit 3 • Lesson 4");
  EXPECT_FALSE(cockpit.findChild<QLabel *>("lessonObjective")->isVisibleTo(&cockpit));
}

TEST_F(StudyCockpitTest, GradeMappingAndTheEchoOfItsOwnChoice) {
  const struct {
    const char *preferred, *curriculum;
  } cases[] = {{"m1", "prep1"}, {"s2", "sec2_bac"}, {"s3", "sec3"}, {"p5", "p5"},
               {"kg", "prep3"}, {"p2", "prep3"},    {"", "prep3"}};
  for (const auto &c : cases)
    EXPECT_EQ(CockpitCurriculum::curriculumGradeFor(QString::fromLatin1(c.preferred)), c.curriculum) << c.preferred;

  StudentStudyCockpit cockpit({});
  EXPECT_EQ(cockpit.currentGradeId(), "prep3");  // no preferred grade
  QTest::mouseClick(button(cockpit, "grade_prep2"), Qt::LeftButton);
  cockpit.stepPrevious();
  QTRY_COMPARE_WITH_TIMEOUT(GradePreferenceService::currentGradeNotifier().value().value_or(GradeOption{}).gradeId,
                            QString("m2"), 5000);
  // The preferred grade became m2 because of the ribbon: the student's lesson stays.
  EXPECT_EQ(cockpit.currentGradeId(), "prep2");
  EXPECT_EQ(cockpit.currentLessonNumber(), 1);
  // A change made elsewhere is followed.
  runTask(GradePreferenceService::setGrade(option("s1")));
  EXPECT_EQ(cockpit.currentGradeId(), "sec1");
  EXPECT_EQ(cockpit.currentLessonNumber(), 2);
}

TEST_F(StudyCockpitTest, ToolsOpenWithTheGradeAndUnitOnShowAndFoldToOneColumn) {
  QStringList opened;
  StudentStudyCockpitInputs in;
  in.questionBank = [&](const QString &g) { opened << "bank " + g; };
  in.dictation = [&](const QString &g, int u) { opened << QStringLiteral("dictation %1 %2").arg(g).arg(u); };
  in.examSkills = [&](const QString &g, int u) { opened << QStringLiteral("skills %1 %2").arg(g).arg(u); };
  in.quickQuizzes = [&] { opened << "quizzes"; };
  in.studyAndFocus = [&] { opened << "planner"; };
  in.refresh = [&]() -> QCoro::Task<> {
    opened << "refresh";
    co_return;
  };
  runTask(GradePreferenceService::setGrade(option("p5")));
  StudentStudyCockpit cockpit(in);
  cockpit.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&cockpit));
  cockpit.stepNext();
  for (const char *name : {"questionBank", "dictation", "examSkills", "quickQuizzes", "studyAndFocus", "games"}) {
    QTest::mouseClick(button(cockpit, name), Qt::LeftButton);
  }
  // The desktop's pull to refresh reloads what the shell hands in.
  QTest::keySequence(&cockpit, QKeySequence::Refresh);
  EXPECT_EQ(opened, (QStringList{"bank p5", "dictation p5 2", "skills p5 2", "quizzes", "planner", "refresh"}));

  const struct {
    int width, columns;
  } widths[] = {{279, 1}, {280, 2}, {600, 2}};
  for (const auto &w : widths) {
    cockpit.resize(w.width, 800);
    QResizeEvent event(QSize(w.width, 800), QSize());
    QCoreApplication::sendEvent(&cockpit, &event);
    EXPECT_EQ(cockpit.toolColumns(), w.columns) << w.width;
  }
}

TEST(CockpitCalendar, TeachingWeeksFollowTheTwoTerms) {
  const struct {
    QDate day;
    int week;
  } cases[] = {{QDate(2026, 9, 20), 1}, {QDate(2026, 9, 26), 1}, {QDate(2026, 9, 27), 2}, {QDate(2027, 1, 30), 12},
               {QDate(2027, 2, 8), 1},  {QDate(2027, 2, 15), 2}, {QDate(2026, 8, 1), 12}, {QDate(2026, 9, 1), 1}};
  for (const auto &c : cases)
    EXPECT_EQ(CockpitCurriculum::academicWeek(c.day), c.week) << c.day.toString().toStdString();
}
}  // namespace

namespace {
// With the curriculum map installed, the cockpit opens on the map's lesson of this week and
// shows that lesson's pages and titles.
TEST_F(StudyCockpitTest, TheCurriculumMapGivesThisWeeksLesson) {
  CockpitCurriculum::install(std::make_shared<CockpitCurriculumMap>());
  runTask(GradePreferenceService::setGrade(option("m2")));
  StudentStudyCockpit cockpit({});
  const CurriculumRecommendedLesson expected = CurriculumMapService::recommendedLessonFor(QStringLiteral("prep2"));
  EXPECT_EQ(cockpit.currentUnitNumber(), expected.unitNumber);
  EXPECT_EQ(cockpit.currentLessonNumber(), expected.lessonNumber);
  const auto lesson =
      CurriculumMapService::lessonFor(QStringLiteral("prep2"), expected.unitNumber, expected.lessonNumber);
  ASSERT_TRUE(lesson);
  EXPECT_TRUE(middle(cockpit).contains(lesson->titleEn)) << middle(cockpit).toStdString();
  EXPECT_TRUE(middle(cockpit).contains(lesson->pages)) << middle(cockpit).toStdString();
}
}  // namespace

namespace {
QStringList items(const QComboBox *field) {
  QStringList texts;
  // The field isolates each English title; the test reads the title alone.
  static const QRegularExpression isolates(QStringLiteral("[\u2066-\u2069]"));
  for (int i = 0; i < field->count(); ++i) texts << field->itemText(i).remove(isolates);
  return texts;
}

// The lesson picker offers the map's units by their titles and its lessons; a new unit starts on
// its first lesson and a new grade on its lesson of this week, and only the apply button keeps it.
TEST_F(StudyCockpitTest, TheLessonPickerWalksTheMapsTitledUnitsAndLessons) {
  CockpitCurriculum::install(std::make_shared<CockpitCurriculumMap>());
  const QList<CurriculumUnitMap> units = CurriculumMapService::unitsFor(QStringLiteral("prep2"));
  ASSERT_GE(units.size(), 2);
  CockpitLessonPicker picker({QStringLiteral("prep2"), units[0].number, 1});
  UnifiedCurriculumSelector *selector = picker.selector();
  EXPECT_TRUE(
      items(selector->unitField()).contains(QStringLiteral("Unit %1: %2").arg(units[1].number).arg(units[1].titleEn)))
      << items(selector->unitField()).join(" | ").toStdString();

  const int second = selector->unitField()->findData(units[1].number);
  emit selector->unitField()->activated(second);
  ASSERT_TRUE(eventually([&] { return picker.choice().unit == units[1].number; }));
  const QList<CurriculumLesson> lessons = CurriculumMapService::lessonsFor(QStringLiteral("prep2"), units[1].number);
  ASSERT_FALSE(lessons.isEmpty());
  EXPECT_EQ(picker.choice().lesson, lessons.front().number);
  EXPECT_TRUE(eventually([&] {
    return picker.selector()->lessonField() &&
           picker.selector()->lessonField()->currentData().toInt() == lessons.front().number;
  }));

  QComboBox *grade = picker.selector()->gradeField();
  emit grade->activated(grade->findData(QStringLiteral("sec1")));
  const CurriculumRecommendedLesson week = CurriculumMapService::recommendedLessonFor(QStringLiteral("sec1"));
  ASSERT_TRUE(eventually([&] { return picker.choice().gradeId == QStringLiteral("sec1"); }));
  EXPECT_EQ(picker.choice().unit, week.unitNumber);
  EXPECT_EQ(picker.choice().lesson, week.lessonNumber);
}
}  // namespace
