// The exam's own page layout: distribution at build time, page edits, layout tweaks carried
// into the printed blocks, and the undo history over the exam.
#include <gtest/gtest.h>

#include "exam_document/exam_history_manager.h"
#include "form_fixtures.h"

namespace {

// A p4 exam whose blocks take the given heights in block order (q1, q2, ...).
EditableExamState examWithHeights(const QList<double> &heights) {
  EditableExamState s = primaryExam(QStringLiteral("p4"));
  s.setBlockHeightEstimate([heights](const ExamQuestionBlock &block, double, double) {
    const int index = block.isContinuationBlock ? 4 : (block.number <= 4 ? block.number - 1 : block.number);
    return index < heights.size() ? heights.at(index) : 10.0;
  });
  return s;
}

QList<int> pagesOf(EditableExamState &s) {
  QList<int> pages;
  for (const ExamBlockItem &b : s.getActiveBlocks()) pages << s.getBlockPage(b.key, b.defaultPage);
  return pages;
}

TEST(ExamStateLayout, FillsPagesByHeightAndPinsRaiseTheFloor) {
  // q1 600, q2 500, q3 300: 600 + 10 + 500 > 995 sends q2 on, q3 fits beside it.
  EditableExamState s = examWithHeights({600, 500, 300, 10, 10});
  const ExamDocumentContent doc = s.toExamDocumentContent();
  EXPECT_EQ(pagesOf(s).mid(0, 3), (QList<int>{1, 2, 2}));
  EXPECT_EQ(doc.page1Blocks.size(), 1);
  EXPECT_EQ(doc.pageCount, 2);

  // A pin to page 3 moves q2 there and every later unpinned block follows.
  s.setBlockPage(QStringLiteral("q2"), 3);
  EXPECT_EQ(pagesOf(s), (QList<int>{1, 3, 3, 3, 3, 3, 3, 3}));
  EXPECT_EQ(s.totalPagesCount(), 3);
  const ExamDocumentContent pinned = s.toExamDocumentContent();
  EXPECT_TRUE(pinned.page2Blocks.isEmpty());
  EXPECT_EQ(pinned.extraPages.size(), 1);
  EXPECT_EQ(pinned.extraPages.at(0).size(), 7);
}

TEST(ExamStateLayout, GetActiveBlocksBuildsOnceWhenNothingWasBuilt) {
  EditableExamState s = primaryExam(QStringLiteral("p4"));
  EXPECT_TRUE(s.lastGeneratedBlocks().isEmpty());
  EXPECT_EQ(s.getActiveBlocks().size(), 8);
  EXPECT_EQ(s.pageLayout().autoBlockPages.value(QStringLiteral("q5")), 2);
  EXPECT_EQ(s.totalPagesCount(), 2);
}

TEST(ExamStateLayout, PagesCanBeAddedRemovedAndReset) {
  EditableExamState s = primaryExam(QStringLiteral("p4"));
  s.addPage();
  EXPECT_EQ(s.totalPagesCount(), 3);
  ExamDocumentContent doc = s.toExamDocumentContent();
  EXPECT_EQ(doc.pageCount, 3);
  ASSERT_EQ(doc.extraPages.size(), 1);
  EXPECT_TRUE(doc.extraPages.at(0).isEmpty()) << "an added page is printed blank";

  s.setBlockPage(QStringLiteral("q7"), 3);
  s.removePage();
  EXPECT_EQ(s.pageLayout().manualBlockPages.value(QStringLiteral("q7")), 2);
  EXPECT_EQ(s.pageLayout().manualPageCount, 2);
  s.removePage();
  EXPECT_EQ(s.totalPagesCount(), 2) << "unpinned blocks keep page 2 in the count";

  s.moveBlockToPrevPage(QStringLiteral("q1"), 1);
  EXPECT_FALSE(s.pageLayout().manualBlockPages.contains(QStringLiteral("q1")));
  s.moveBlockToNextPage(QStringLiteral("q1"), 1);
  EXPECT_EQ(s.getBlockPage(QStringLiteral("q1"), 1), 2);
  s.resetBlockPages();
  EXPECT_TRUE(s.pageLayout().manualBlockPages.isEmpty());
  EXPECT_FALSE(s.pageLayout().manualPageCount.has_value());
  EXPECT_EQ(s.getBlockPage(QStringLiteral("q1"), 1), 1);
}

TEST(ExamStateLayout, ManualPageCountAddsBlankPagesButNeverHidesBlocks) {
  EditableExamState s = examWithHeights({900, 900, 900, 10, 10});
  s.restoreLayout(ExamLayoutSnapshot{.manualPageCount = 1});
  EXPECT_EQ(s.toExamDocumentContent().pageCount, 3) << "blocks reach page 3";

  EditableExamState five = primaryExam(QStringLiteral("p4"));
  for (int i = 0; i < 3; ++i) five.addPage();
  const ExamDocumentContent doc = five.toExamDocumentContent();
  EXPECT_EQ(doc.pageCount, 5);
  ASSERT_EQ(doc.extraPages.size(), 3);
  for (const auto &page : doc.extraPages) EXPECT_TRUE(page.isEmpty());
}

TEST(ExamStateLayout, AdjustmentsReachThePrintedBlocks) {
  EditableExamState s = primaryExam(QStringLiteral("p4"));
  s.globalLineSpacingDelta = 0.5;
  s.updateBlockAdjustment(QStringLiteral("Q4"), [](QuestionLayoutAdjustment a) {
    a.lineSpacingDelta = 0.3;
    a.offsetY = 7;
    return a;
  });
  s.updateBlockAdjustment(QStringLiteral("q4_questions"), [](QuestionLayoutAdjustment a) {
    a.offsetX += 2;  // starts from the question's tweak
    return a;
  });
  s.toExamDocumentContent();
  const ExamQuestionBlock &passage = blockOf(s.lastGeneratedBlocks(), QStringLiteral("q4_passage")).block;
  const ExamQuestionBlock &questions = blockOf(s.lastGeneratedBlocks(), QStringLiteral("q4_questions")).block;
  EXPECT_DOUBLE_EQ(passage.lineSpacingDelta, 0.8);
  EXPECT_EQ(passage.offsetY, 7);
  EXPECT_EQ(questions.offsetY, 7);
  EXPECT_EQ(questions.offsetX, 2);
  EXPECT_EQ(blockOf(s.lastGeneratedBlocks(), QStringLiteral("q5")).block.lineSpacingDelta, 0.5);

  s.resetBlockAdjustment(QStringLiteral("q4"));
  EXPECT_EQ(s.getAdjustmentForBlock(QStringLiteral("q4_passage")), QuestionLayoutAdjustment::none());
  EXPECT_EQ(s.getAdjustmentForBlock(QStringLiteral("q4_questions")).offsetX, 2) << "its own tweak stays";
}

TEST(ExamStateLayout, HistoryUndoesAndRedoesTheExamsLayout) {
  EditableExamState s = primaryExam(QStringLiteral("p4"));
  ExamHistoryManager history;
  for (int page = 1; page <= 31; ++page) {
    history.recordSnapshot(s);
    s.setBlockPage(QStringLiteral("q7"), page % 10 + 1);
  }
  EXPECT_EQ(history.undoStack.size(), 30);
  EXPECT_EQ(history.undoStack.first().manualBlockPages.value(QStringLiteral("q7")), 2) << "the oldest was dropped";

  const auto previous = history.undo(s);
  ASSERT_TRUE(previous.has_value());
  EXPECT_TRUE(history.canRedo());
  s.restoreLayout(*previous);
  EXPECT_EQ(s.getBlockPage(QStringLiteral("q7"), 2), 1);  // the pin before the 31st change: 30 % 10 + 1
  const auto next = history.redo(s);
  ASSERT_TRUE(next.has_value());
  s.restoreLayout(*next);
  EXPECT_EQ(s.getBlockPage(QStringLiteral("q7"), 2), 2);

  history.undo(s);
  history.recordSnapshot(s);
  EXPECT_FALSE(history.canRedo());

  ExamHistoryManager fresh;
  EXPECT_FALSE(fresh.undo(s).has_value());
  EXPECT_FALSE(fresh.canRedo());
}

TEST(ExamStateLayout, TwoBuildsGiveSeparateButEqualBlockLists) {
  EditableExamState s = secondaryExam(QStringLiteral("sec1"));
  const ExamDocumentContent first = s.toExamDocumentContent();
  const QStringList rows = blockRows(s.lastGeneratedBlocks());
  const ExamDocumentContent second = s.toExamDocumentContent();
  EXPECT_EQ(blockRows(s.lastGeneratedBlocks()), rows);
  EXPECT_EQ(first.allQuestions().size(), second.allQuestions().size());
  EXPECT_EQ(first.header.unitTitle, second.header.unitTitle);
}

}  // namespace
