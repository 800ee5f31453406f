// What the scope chips and the unit strip do to the units an exam covers.
#include <QPushButton>

#include "exam_generator/setup_step_rules.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/elided_label.h"
#include "exam_generator_setup/setup_step_test.h"

using exam_generator::ExamScope;

TEST_F(SetupStepTest, ScopeChipsChooseTheUnitsByHowManyTheGradeHas) {
  struct Case {
    const char *grade;
    ExamScope tapped;
    QList<int> units;  // chosen afterwards
    ExamScope shown;   // the scope drawn selected afterwards
  };
  const Case cases[] = {
      {"p6", ExamScope::monthlyTest, {1, 2}, ExamScope::monthlyTest},
      {"p6", ExamScope::termComprehensive, {1, 2, 3}, ExamScope::termComprehensive},
      // With two units the monthly test covers the whole term, and shows so.
      {"p4", ExamScope::monthlyTest, {1, 2}, ExamScope::termComprehensive},
      {"p5", ExamScope::monthlyTest, {}, ExamScope::unitExam},
      {"p5", ExamScope::termComprehensive, {}, ExamScope::unitExam},
  };
  for (const Case &c : cases) {
    SetupAndBrandingStep *step = open(c.grade, 2);
    const int revision = page_->revision();
    tap(step->scopeCard()->scopeChips(), static_cast<int>(c.tapped));
    EXPECT_EQ(chosen(), c.units) << c.grade;
    EXPECT_EQ(step->scopeCard()->scopeChips()->selectedIndex(), static_cast<int>(c.shown)) << c.grade;
    if (c.units.isEmpty()) {
      EXPECT_EQ(page_->revision(), revision) << c.grade << ": nothing to do";
      EXPECT_EQ(page_->unitNumber(), 2) << c.grade;
    } else {
      EXPECT_GT(page_->revision(), revision) << c.grade;
      EXPECT_EQ(page_->unitNumber(), 1) << c.grade;
      EXPECT_EQ(page_->exam()->unit.gradeId, QString::fromLatin1(c.grade));
      EXPECT_EQ(step->scopeCard()->findChild<QLabel *>()->text(), QStringLiteral(u"1. المنهج ونطاق الامتحان والوحدات"));
    }
  }
}

TEST_F(SetupStepTest, TheSelectedScopeChipChangesNothingAndUnitExamEndsAMix) {
  SetupAndBrandingStep *step = open();
  int revision = page_->revision();
  tap(step->scopeCard()->scopeChips(), 0);
  EXPECT_EQ(page_->revision(), revision);

  tap(step->scopeCard()->scopeChips(), 2);
  revision = page_->revision();
  tap(step->scopeCard()->scopeChips(), 2);
  EXPECT_EQ(page_->revision(), revision);
  tap(step->scopeCard()->scopeChips(), 0);
  EXPECT_TRUE(chosen().isEmpty());
  EXPECT_GT(page_->revision(), revision);
  EXPECT_EQ(step->scopeCard()->scopeChips()->selectedIndex(), 0);
}

TEST_F(SetupStepTest, UnitChipsChangeTheUnitOrTheMix) {
  struct Case {
    const char *name;
    QList<int> before;  // chosen before the tap; empty for a unit exam
    int tapped;
    QList<int> after;
    int unitAfter;
  };
  const Case cases[] = {
      {"unit exam: another unit", {}, 3, {}, 3},
      {"unit exam: the current unit", {}, 1, {}, 1},
      {"two chosen, one tapped: a unit exam on the other", {1, 2}, 1, {}, 2},
      {"three chosen, one removed", {1, 2, 3}, 1, {2, 3}, 2},
      {"one added", {2, 3}, 1, {1, 2, 3}, 1},
  };
  for (const Case &c : cases) {
    SetupAndBrandingStep *step = open();
    page_->chooseUnits(c.before.isEmpty() ? QSet<int>{1} : QSet<int>(c.before.begin(), c.before.end()));
    page_->editExamQuietly([](EditableExamState &exam) { exam.question(1).title = QStringLiteral("edited by hand"); });
    const int revision = page_->revision();
    QTest::mouseClick(step->scopeCard()->unitChip(c.tapped), Qt::LeftButton);
    EXPECT_EQ(chosen(), c.after) << c.name;
    EXPECT_EQ(page_->unitNumber(), c.unitAfter) << c.name;
    EXPECT_GT(page_->revision(), revision) << c.name << ": always a fresh exam";
    EXPECT_NE(page_->exam()->question(1).title, QStringLiteral("edited by hand")) << c.name;
    for (int n : {1, 2, 3}) {
      const bool selected = c.after.isEmpty() ? n == c.unitAfter : c.after.contains(n);
      EXPECT_EQ(step->scopeCard()->unitChip(n)->property("selected").toBool(), selected) << c.name << " U" << n;
    }
  }
}

namespace {
QColor fillOf(QPushButton *chip) {
  chip->ensurePolished();
  return chip->palette().color(QPalette::Button);
}
}  // namespace

TEST_F(SetupStepTest, TheUnitCardShowsTheUnitOrTheMix) {
  SetupAndBrandingStep *step = open("p6", 2);
  auto *title = step->scopeCard()->unitCard()->findChild<ElidedLabel *>(QStringLiteral("unitTitle"));
  auto *mcqs = step->scopeCard()->unitCard()->findChild<QLabel *>(QStringLiteral("mcqBadge"));
  EXPECT_EQ(title->fullText(), QStringLiteral("Unit 2 of p6"));
  EXPECT_EQ(mcqs->text(), QStringLiteral("6 MCQs"));
  EXPECT_EQ(fillOf(step->scopeCard()->unitChip(2)), QColor(ThemeAccents::blue)) << "the unit's chip is filled in blue";

  tap(step->scopeCard()->scopeChips(), 1);
  EXPECT_EQ(title->fullText(), page_->exam()->unit.unitTitleEn);
  EXPECT_EQ(mcqs->text(), QString::number(page_->exam()->unit.mcqs.size()) + QStringLiteral(" MCQs"));
  EXPECT_EQ(fillOf(step->scopeCard()->unitChip(1)), QColor(ThemeAccents::violet))
      << "a mix's chips are filled in violet";

  // A unit the grade lacks shows the first; a grade outside the list shows p4.
  SetupAndBrandingStep *other = open("p6", 9);
  EXPECT_EQ(other->scopeCard()->unitCard()->findChild<ElidedLabel *>(QStringLiteral("unitTitle"))->fullText(),
            QStringLiteral("Unit 1 of p6"));
  EXPECT_TRUE(other->scopeCard()->unitChip(1)->property("selected").toBool());
  page_->chooseGrade(QStringLiteral("kg"));
  EXPECT_EQ(exam_generator::deriveSetupView(*page_).grade->id, QStringLiteral("p4"));
  EXPECT_EQ(other->scopeCard()->unitChip(3), nullptr);
  EXPECT_NE(other->scopeCard()->unitChip(2), nullptr);
}
