// The questions step's actions: swaps change the exam and the revision, navigation walks the
// question sections, and the step's controls show as the view and position ask.
#include <gtest/gtest.h>

#include "exam_generator/editor_sections.h"
#include "exam_generator/exam_edit_actions.h"
#include "pane_fixture.h"

using namespace exam_generator;

namespace {
class QuestionsStepTest : public PaneTest {
 protected:
  QList<ExamEditorSection> sections() const { return getEditorSections(*page_); }
};

QStringList mcqQuestions(const EditableExamState &exam) {
  QStringList out;
  for (const Json &m : exam.selectedMcqs) out << QString::fromStdString(m.value("q", std::string()));
  return out;
}
}  // namespace

TEST_F(QuestionsStepTest, SwapAllReRollsTheExamMarksDirtyAndSaysSo) {
  const EditableExamState before = *page_->exam();
  const int revision = page_->revision();
  int rebuilds = 0;
  QObject::connect(page_.get(), &AiExamGeneratorPageState::examChanged, [&] { ++rebuilds; });
  swapAllQuestions(*page_);
  EXPECT_NE(*page_->exam(), before);
  EXPECT_NE(mcqQuestions(*page_->exam()), mcqQuestions(before));
  EXPECT_EQ(page_->revision(), revision + 1);
  EXPECT_EQ(rebuilds, 1);
  ASSERT_TRUE(SnackBar::lastShown());
  EXPECT_EQ(SnackBar::lastShown()->text, QStringLiteral(u"تم توليد تشكيلة أسئلة جديدة بالكامل من البنك بنجاح"));
  EXPECT_EQ(SnackBar::lastShown()->durationMs, SnackBar::shortDurationMs);
}

TEST_F(QuestionsStepTest, SwapThisQuestionReRollsOnlyTheSelectedSection) {
  const EditableExamState before = *page_->exam();
  page_->settleSelectedSection(2);  // the MCQs of p6
  swapSelectedQuestion(*page_);
  EXPECT_NE(mcqQuestions(*page_->exam()), mcqQuestions(before));
  EXPECT_EQ(page_->exam()->selectedBracketItems, before.selectedBracketItems);
  EXPECT_EQ(page_->exam()->selectedParagraphIndex, before.selectedParagraphIndex);
  EXPECT_EQ(page_->revision(), 1);

  page_->settleSelectedSection(8);  // writing: the next topic
  swapSelectedQuestion(*page_);
  EXPECT_EQ(page_->exam()->selectedParagraphIndex, 1);
  EXPECT_EQ(page_->revision(), 2);
}

TEST_F(QuestionsStepTest, SwapThisQuestionPutsTheOnlyItemBackWithoutAWord) {
  ModernUnitData unit = smallUnit(QStringLiteral("p6"));
  unit.writing = unit.writing.mid(0, 1);  // one topic only
  EditableExamState::Options options;
  options.prepBlocks = std::make_shared<NoPrepExamBlocks>();
  options.unitsForGrade = [unit](const QString &) { return QList<ModernUnitData>{unit}; };
  page_->useExamForTesting(EditableExamState(page_->text(ExamPageText::teacherName), unit, options));
  const EditableExamState before = *page_->exam();

  page_->settleSelectedSection(8);  // writing
  swapSelectedQuestion(*page_);
  EXPECT_EQ(*page_->exam(), before);
  EXPECT_FALSE(SnackBar::lastShown());

  page_->settleSelectedSection(2);  // the MCQs have more to give
  swapSelectedQuestion(*page_);
  EXPECT_NE(*page_->exam(), before);
  EXPECT_FALSE(SnackBar::lastShown());
  EXPECT_FALSE(page_->history().canUndo()) << "a swap is no step of the layout history";
}

TEST_F(QuestionsStepTest, ControlsFollowTheViewAndThePosition) {
  struct Case {
    bool showAll;
    int selected;
    int expectedSelected, position;
    bool previous, next, preview, perQuestionControls;
  };
  // p6 has the question sections 1 to 8.
  const Case cases[] = {
      {false, 0, 1, 0, false, true, false, true},  // the header entry is not a question: first one
      {false, 4, 4, 3, true, true, false, true},
      {false, 8, 8, 7, true, false, true, true},    // last: the preview takes the next button's place
      {false, 42, 1, 0, false, true, false, true},  // an index the grade lacks
      {true, 4, 4, 3, false, false, true, false},   // all at once: no previous, always the preview
  };
  for (const Case &c : cases) {
    page_->setShowAllSections(c.showAll);
    page_->settleSelectedSection(c.selected);
    const QuestionsStepControls controls = prepareQuestionsStep(*page_, sections());
    const std::string at = std::to_string(c.selected) + (c.showAll ? " all" : "");
    EXPECT_EQ(controls.questions.size(), 8) << at;
    EXPECT_EQ(page_->selectedSectionIdx(), c.expectedSelected) << at;
    EXPECT_EQ(controls.position, c.position) << at;
    EXPECT_EQ(controls.showPrevious, c.previous) << at;
    EXPECT_EQ(controls.showNext, c.next) << at;
    EXPECT_EQ(controls.showPreview, c.preview) << at;
    EXPECT_EQ(controls.showSwapThisQuestion, c.perQuestionControls) << at;
    EXPECT_EQ(controls.showSectionChips, c.perQuestionControls) << at;
    EXPECT_EQ(controls.viewToggleLabel, c.showAll ? QStringLiteral(u"سؤال بسؤال") : QStringLiteral(u"عرض الكل ☰"));
  }
  EXPECT_EQ(page_->revision(), 0) << "showing the step changes no exam";
}

TEST_F(QuestionsStepTest, AfterAGradeChangeTheStepStartsOnTheFirstQuestion) {
  setSmallExam(*page_, QStringLiteral("prep1"));
  page_->settleSelectedSection(8);
  setSmallExam(*page_, QStringLiteral("sec3"));
  prepareQuestionsStep(*page_, sections());
  EXPECT_EQ(page_->selectedSectionIdx(), 1);
}

TEST_F(QuestionsStepTest, NavigationAndStepsChangeTheViewOnly) {
  page_->settleSelectedSection(1);
  selectPreviousQuestion(*page_, sections());
  EXPECT_EQ(page_->selectedSectionIdx(), 1) << "nothing before the first question";
  selectNextQuestion(*page_, sections());
  selectNextQuestion(*page_, sections());
  EXPECT_EQ(page_->selectedSectionIdx(), 3);
  selectPreviousQuestion(*page_, sections());
  EXPECT_EQ(page_->selectedSectionIdx(), 2);
  selectEditorSection(*page_, 8);
  selectNextQuestion(*page_, sections());
  EXPECT_EQ(page_->selectedSectionIdx(), 8) << "nothing after the last question";

  toggleShowAllSections(*page_);
  EXPECT_TRUE(page_->showAllSections());
  toggleShowAllSections(*page_);
  EXPECT_FALSE(page_->showAllSections());
  openA4PreviewStep(*page_);
  EXPECT_EQ(page_->currentStep(), 2);
  openSetupStep(*page_);
  EXPECT_EQ(page_->currentStep(), 0);
  EXPECT_EQ(page_->revision(), 0);
}
