// Edit steps in the exam's one history: undo gives back the questions as they were before the
// edit, whatever kind of section it touched, keeps the header typed since, and walks in order
// through edit and layout steps alike.
#include <gtest/gtest.h>

#include "exam_document/exam_history_manager.h"
#include "exam_document/exam_item_edits.h"
#include "fixture_units.h"

using namespace exam_edits;

namespace {

// One recorded edit, as the generator makes it.
void recordedEdit(ExamHistoryManager &history, EditableExamState &exam,
                  const std::function<void(EditableExamState &)> &edit) {
  history.recordEdit(exam);
  edit(exam);
}

}  // namespace

TEST(HistoryEditSteps, UndoGivesBackThePaperOfEveryKindOfEdit) {
  PoolSizes pools;
  pools.mcqs = 30;
  pools.mrqs = 4;
  pools.translations = 6;
  pools.reorder = 4;
  struct Case {
    const char *grade;
    bool advanced;
    std::function<void(EditableExamState &)> edit;
  };
  const Case cases[] = {
      {"p4", false, [](EditableExamState &e) { e.randomizeAllQuestions(); }},
      {"p6", false, [](EditableExamState &e) { e.swapEntireQuestionSection(6); }},
      {"p6", false,
       [](EditableExamState &e) {
         editBoxFill(e, {{"a"}, "b", {"c"}});
       }},
      {"prep1", false, [](EditableExamState &e) { e.switchAssignedStory(QStringLiteral("The Dream Team")); }},
      {"prep1", false,
       [](EditableExamState &e) {
         editWriting(e, 8, {"8. Write:", "Topic", "9", {"x"}, "S"});
       }},
      {"prep3", false, [](EditableExamState &e) { e.swapRewrite(0); }},
      {"prep3", false, [](EditableExamState &e) { setHeading(e, 4, QStringLiteral("4. Rewrite:"), 9); }},
      {"sec1", false, [](EditableExamState &e) { toggleMultiSelectAnswer(e, 0, 4); }},
      {"sec1", false, [](EditableExamState &e) { e.swapTranslation(1); }},
      {"sec3", false, [](EditableExamState &e) { e.selectMcqFromBank(0, 20); }},
      {"sec1", true, [](EditableExamState &e) { e.swapDialogue(); }},
      {"prep3", true, [](EditableExamState &e) { e.swapPrep3Story(); }},
  };
  for (const Case &c : cases) {
    const std::string where = std::string(c.grade) + (c.advanced ? " advanced" : "");
    EditableExamState exam = fixtureState(QString::fromLatin1(c.grade), pools, 1, c.advanced);
    const EditableExamState before = exam;
    ExamHistoryManager history;
    recordedEdit(history, exam, c.edit);
    const EditableExamState after = exam;
    ASSERT_FALSE(exam == before) << where;
    ASSERT_TRUE(history.undoStep(exam)) << where;
    EXPECT_TRUE(exam == before) << where;
    EXPECT_EQ(exam.generateStudentPaperText(), before.generateStudentPaperText()) << where;
    EXPECT_EQ(exam.generateModelAnswerText(), before.generateModelAnswerText()) << where;
    ASSERT_TRUE(history.redoStep(exam)) << where;
    EXPECT_TRUE(exam == after) << where;
  }
}

TEST(HistoryEditSteps, UndoKeepsTheHeaderTypedSinceAndTheLayout) {
  EditableExamState exam = fixtureState(QStringLiteral("p6"));
  ExamHistoryManager history;
  recordedEdit(history, exam, [](EditableExamState &e) {
    editMcq(e, 0, {QStringLiteral("New?"), {"a", "b", "c", "d"}, 1});
  });
  exam.teacherName = QStringLiteral("Ms. Hoda");
  exam.setBlockPage(QStringLiteral("q8"), 3);
  ASSERT_TRUE(history.undoStep(exam));
  EXPECT_NE(json::asText(exam.selectedMcqs.at(0).at("q")), QStringLiteral("New?"));
  EXPECT_EQ(exam.teacherName, QStringLiteral("Ms. Hoda"));
  EXPECT_EQ(exam.getBlockPage(QStringLiteral("q8"), 2), 3);
}

TEST(HistoryEditSteps, EditAndLayoutStepsWalkInOrder) {
  EditableExamState exam = fixtureState(QStringLiteral("p4"));
  ExamHistoryManager history;
  const EditableExamState start = exam;
  recordedEdit(history, exam, [](EditableExamState &e) { e.swapMcq(0); });
  const EditableExamState afterEdit = exam;
  history.recordSnapshot(exam);
  exam.setBlockPage(QStringLiteral("q7"), 3);
  const EditableExamState afterLayout = exam;
  recordedEdit(history, exam, [](EditableExamState &e) { setHeading(e, 7, QStringLiteral("7. Write:"), 6); });

  ASSERT_TRUE(history.undoStep(exam));
  EXPECT_TRUE(exam == afterLayout);
  ASSERT_TRUE(history.undoStep(exam));
  EXPECT_TRUE(exam.pageLayout().snapshot().manualBlockPages.isEmpty());
  EXPECT_EQ(exam.selectedMcqs, afterEdit.selectedMcqs);
  ASSERT_TRUE(history.undoStep(exam));
  EXPECT_EQ(exam.selectedMcqs, start.selectedMcqs);
  EXPECT_FALSE(history.undoStep(exam));
  ASSERT_TRUE(history.redoStep(exam));
  ASSERT_TRUE(history.redoStep(exam));
  EXPECT_EQ(exam.getBlockPage(QStringLiteral("q7"), 2), 3);
  recordedEdit(history, exam, [](EditableExamState &e) { e.swapBoxFill(); });
  EXPECT_FALSE(history.canRedo()) << "a new edit drops what was undone";
}

TEST(HistoryEditSteps, ARebuiltExamForgetsTheEditsButKeepsTheLayoutSteps) {
  EditableExamState exam = fixtureState(QStringLiteral("prep1"));
  ExamHistoryManager history;
  for (int i = 0; i < 40; ++i) recordedEdit(history, exam, [](EditableExamState &e) { e.swapMcq(0); });
  EXPECT_EQ(history.undoStack.size(), 30);
  history.recordSnapshot(exam);
  history.forgetEdits();
  ASSERT_EQ(history.undoStack.size(), 1);
  EXPECT_EQ(history.undoStack.first().examBefore, nullptr);
}
