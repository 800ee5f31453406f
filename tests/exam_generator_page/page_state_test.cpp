/*
 * Tests the state behind the generator page, mostly without touching its widgets: a page is
 * opened, its state is changed by direct calls, and the resulting exam, revision and signals are
 * read back. The tests cover what a page starts with, how stored branding and the merged question
 * bank reach an exam that may already be edited, and what each choice keeps or resets. Most of
 * them open the page through the fixture, which waits for the start-up work. Those about late
 * start-up work construct the page themselves, because they must act before that work has run.
 */
#include <gtest/gtest.h>

#include <utility>

#include "exam_generator/exam_control_strip.h"
#include "generator_page_fixture.h"
#include "platform/core/preferences.h"

namespace {

TEST_F(GeneratorPageTest, OpenerGradeIsNormalisedToAnExamGrade) {
  // Short and long spellings lead to the same exam grade. The last two, "kg" and "prim4", end at
  // p6, the grade a page also has when it is opened without inputs.
  const std::pair<const char *, const char *> cases[] = {{"sec2", "sec2_bac"}, {"bac", "sec2_bac"}, {"m1", "prep1"},
                                                         {"primary4", "p4"},   {"kg", "p6"},        {"prim4", "p6"}};
  for (const auto &[given, expected] : cases) {
    auto page = open({.gradeId = QString::fromLatin1(given)});
    // The grade is read from the page and from the exam's unit, as the exam has to be built from
    // the normalised grade and not from the given one.
    EXPECT_EQ(page->pageState().gradeId(), QLatin1String(expected)) << given;
    EXPECT_EQ(page->pageState().exam()->unit.gradeId, QLatin1String(expected)) << given;
  }
}

TEST_F(GeneratorPageTest, OpenedWithoutInputsStartsAtTheDefaults) {
  auto page = open();
  const AiExamGeneratorPageState &s = page->pageState();
  EXPECT_EQ(s.gradeId(), "p6");
  EXPECT_EQ(s.unitNumber(), 1);
  EXPECT_EQ(s.exam()->unit.unitNumber, 1);
  EXPECT_EQ(s.currentTemplate(), ExamTemplateType::modernClean);
  EXPECT_EQ(s.modelLetter(), "A");
  EXPECT_EQ(s.exportMode(), ExamPdfExportMode::examOnly);
  EXPECT_EQ(s.workspaceLayout(), StudioWorkspaceLayout::guidedStudio);
  EXPECT_EQ(s.currentStep(), 0);
}

// Two pages stand for two runs of the program: the first stores the branding and closes, the
// second must read it back. The teacher's name is typed with spaces around it and comes back
// without them.
TEST_F(GeneratorPageTest, BrandingIsStoredAndFillsTheNextOpening) {
  {
    auto page = open();
    AiExamGeneratorPageState &s = page->pageState();
    s.setText(ExamPageText::teacherName, QStringLiteral("  Ms. Salma "));
    s.setText(ExamPageText::schoolName, QStringLiteral("Nile School"));
    s.setText(ExamPageText::teacherPhone, QStringLiteral("0100"));
    s.setText(ExamPageText::footerMessage, QStringLiteral("Good luck"));
    s.saveTeacherBranding();
  }
  // The values must be in the file before the reset below, or the second page would have nothing
  // to read.
  ASSERT_TRUE(Preferences::flush());
  Preferences::resetForTesting();  // a new run reads the file

  auto page = open();
  const AiExamGeneratorPageState &s = page->pageState();
  EXPECT_EQ(s.text(ExamPageText::teacherName), "Ms. Salma");
  EXPECT_EQ(s.text(ExamPageText::schoolName), "Nile School");
  EXPECT_EQ(s.text(ExamPageText::footerMessage), "Good luck");
  EXPECT_EQ(s.exam()->teacherName, "Ms. Salma");
  EXPECT_EQ(s.exam()->schoolName, "Nile School");
  EXPECT_EQ(s.exam()->teacherPhone, "0100");
}

// The opener gives only a name, so the school still comes from the stored branding: each field is
// decided on its own.
TEST_F(GeneratorPageTest, OpenersTeacherNameWinsOverTheStoredOne) {
  Preferences::setString(QStringLiteral("vespra_exam_teacher_name"), QStringLiteral("Stored Name"));
  Preferences::setString(QStringLiteral("vespra_exam_school_name"), QStringLiteral("Stored School"));
  auto page = open({.teacherName = QStringLiteral("Opener Name")});
  EXPECT_EQ(page->pageState().text(ExamPageText::teacherName), "Opener Name");
  EXPECT_EQ(page->pageState().exam()->teacherName, "Opener Name");
  EXPECT_EQ(page->pageState().exam()->schoolName, "Stored School");
}

// The stored branding may arrive after the teacher started editing: it joins the exam's header
// instead of rebuilding the exam over the edit.
TEST_F(GeneratorPageTest, LateBrandingKeepsTheTeachersEdits) {
  Preferences::setString(QStringLiteral("vespra_exam_school_name"), QStringLiteral("Stored School"));
  // Constructed directly because open() would wait for the start-up work, and the edit has to come
  // before it.
  AiExamGeneratorPage page({});
  editFirstTitle(page.pageState(), QStringLiteral("Edited title"));
  settle();
  EXPECT_EQ(page.pageState().exam()->question(1).title, "Edited title");
  EXPECT_EQ(page.pageState().exam()->schoolName, "Stored School");
}

// Calls the merge handler twice, once before and once after an edit. The first call must raise the
// revision; the second must leave the edited title in place.
TEST_F(GeneratorPageTest, BankMergeRebuildsOnlyAnUntouchedExam) {
  auto page = open();
  AiExamGeneratorPageState &s = page->pageState();
  const int before = s.revision();
  s.onExamBankMerged();
  EXPECT_GT(s.revision(), before) << "an untouched exam is built again from the merged units";

  editFirstTitle(s, QStringLiteral("Edited title"));
  s.onExamBankMerged();
  EXPECT_EQ(s.exam()->question(1).title, "Edited title");
}

// The page is destroyed as soon as it is built, while its start-up work may still be waiting. The
// stored school name gives that work something to deliver.
TEST_F(GeneratorPageTest, StartUpWorkEndingAfterTheScreenClosedChangesNothing) {
  Preferences::setString(QStringLiteral("vespra_exam_school_name"), QStringLiteral("Stored School"));
  { AiExamGeneratorPage page({}); }
  settle();  // nothing left to reach a closed screen: no crash, no stray message
  EXPECT_FALSE(SnackBar::lastShown());
}

// A new grade builds a new exam, so the letter has to be carried over; it is checked in the exam
// and in the page state.
TEST_F(GeneratorPageTest, ModelLetterSurvivesAGradeChange) {
  auto page = open();
  AiExamGeneratorPageState &s = page->pageState();
  ExamControlStrip::chooseModelLetter(s, QStringLiteral("C"));
  s.chooseGrade(QStringLiteral("p5"));
  EXPECT_EQ(s.exam()->unit.gradeId, "p5");
  EXPECT_EQ(s.exam()->modelLetter, "C");
  EXPECT_EQ(s.modelLetter(), "C");
}

// The default term goes into the exam only. The field stays empty, so the teacher does not see
// text appear that was never typed.
TEST_F(GeneratorPageTest, EmptiedTermFieldBuildsWithTheDefaultTerm) {
  auto page = open();
  AiExamGeneratorPageState &s = page->pageState();
  s.setText(ExamPageText::term, QString());
  s.initExamState();
  EXPECT_EQ(s.exam()->termHeaderEn, "First Term 2026/2027");
  EXPECT_TRUE(s.text(ExamPageText::term).isEmpty());
}

// Which concerns each kind of change announces, counted per signal.
struct ConcernCounts {
  // Connects one listener to each of the six signals, and each adds its name to the list in the
  // order heard. A signal sent twice is listed twice, so the comparisons below also catch repeated
  // announcements. The listeners write into this object, so it has to exist for as long as the
  // state sends signals.
  explicit ConcernCounts(AiExamGeneratorPageState &s) {
    const std::pair<const char *, void (AiExamGeneratorPageState::*)()> concernSignals[] = {
        {"setup", &AiExamGeneratorPageState::setupChanged},       {"exam", &AiExamGeneratorPageState::examChanged},
        {"sections", &AiExamGeneratorPageState::sectionsChanged}, {"output", &AiExamGeneratorPageState::outputChanged},
        {"view", &AiExamGeneratorPageState::viewChanged},         {"busy", &AiExamGeneratorPageState::busyChanged}};
    for (const auto &[name, signal] : concernSignals)
      QObject::connect(&s, signal, &s, [this, name = QString::fromLatin1(name)] { heard << name; });
  }
  // Hands over the list and leaves an empty one, so each check sees only what came after the
  // previous take().
  QStringList take() { return std::exchange(heard, {}); }
  QStringList heard;
};

// One page goes through a chain of choices, and each step relies on the state left by the one
// before. A take() with no check drops the signals of a preparing step.
TEST_F(GeneratorPageTest, EachChoiceKeepsWhatDependsOnItAndAnnouncesItsConcerns) {
  auto page = open();
  AiExamGeneratorPageState &s = page->pageState();
  ConcernCounts heard(s);

  // Given out of order on purpose: the lowest unit, 1, must lead and not the first one listed, 3.
  s.chooseUnits({3, 1, 2});
  EXPECT_EQ(s.unitNumber(), 1) << "a cumulative exam is led by its lowest unit";
  EXPECT_TRUE(s.isCumulativeMultiUnit());
  EXPECT_EQ(heard.take(), (QStringList{"setup", "exam"}));
  s.chooseGrade(QStringLiteral("p5"));
  EXPECT_EQ(s.unitNumber(), 1);
  EXPECT_TRUE(s.cumulativeUnits().isEmpty()) << "another grade starts again from one unit";
  EXPECT_EQ(s.exam()->unit.gradeId, "p5");
  heard.take();
  s.chooseGrade(QStringLiteral("p5"));
  s.chooseUnits({});
  EXPECT_TRUE(heard.take().isEmpty()) << "the grade already chosen, and no unit at all, change nothing";

  // Serves two checks: the view changes below must leave it the same, and the later change of
  // export mode must raise it.
  const int revision = s.revision();
  s.selectSection(3);
  s.setSplitRatio(0.4);
  EXPECT_EQ(s.revision(), revision) << "the view is not the exam";
  EXPECT_EQ(heard.take(), (QStringList{"sections", "view"}));
  // Puts the selection on the header, so the step to the questions has to move it to section 1 and
  // announce "sections" along with "view".
  s.selectSection(0);
  heard.take();
  s.goToStep(1);
  EXPECT_EQ(s.selectedSectionIdx(), 1) << "the questions step never opens on the header";
  EXPECT_EQ(heard.take(), (QStringList{"sections", "view"}));
  s.chooseExportMode(ExamPdfExportMode::modelAnswerOnly);
  EXPECT_GT(s.revision(), revision);
  EXPECT_EQ(heard.take(), (QStringList{"exam", "output", "view"}));

  // After stop() neither a new grade nor the busy state may be announced, and the grade stays p5
  // although p4 is asked for.
  s.stop();
  s.chooseGrade(QStringLiteral("p4"));
  s.holdBusy();
  EXPECT_TRUE(heard.take().isEmpty()) << "a closed page changes no more";
  EXPECT_EQ(s.gradeId(), "p5");
}

}  // namespace
