#include "exam_document/exam_history_manager.h"
#include "exam_document/exam_page_layout.h"
#include <gtest/gtest.h>

namespace {

ExamPageLayout emptyLayout() {
  return ExamPageLayout([](const ExamQuestionBlock &) { return 100.0; });
}

TEST(ExamHistoryManagerTest, UndoAndRedoWalkTheLayouts) {
  ExamPageLayout layout = emptyLayout();
  ExamHistoryManager history;
  EXPECT_FALSE(history.undo(layout).has_value());
  EXPECT_FALSE(history.canRedo());

  history.recordSnapshot(layout);
  layout.setBlockPage("q1", 2);
  layout.updateBlockAdjustment("q1", [](QuestionLayoutAdjustment a) {
    a.fontScaleDelta = 0.1;
    return a;
  });

  const auto before = history.undo(layout);
  ASSERT_TRUE(before.has_value());
  EXPECT_TRUE(before->manualBlockPages.isEmpty());
  EXPECT_TRUE(history.canRedo());
  layout.restore(*before);
  EXPECT_TRUE(layout.blockAdjustments.isEmpty());
  EXPECT_TRUE(layout.questionAdjustments.isEmpty());

  const auto after = history.redo(layout);
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->manualBlockPages.value("q1"), 2);
  EXPECT_EQ(after->blockAdjustments.value("q1").fontScaleDelta, 0.1);
  EXPECT_EQ(history.undoStack.size(), 1);
  EXPECT_FALSE(history.redo(layout).has_value());
}

TEST(ExamHistoryManagerTest, RecordingKeepsTheLastThirtyAndDropsRedo) {
  ExamPageLayout layout = emptyLayout();
  ExamHistoryManager history;
  for (int i = 1; i <= 31; ++i) {
    layout.manualPageCount = i;
    history.recordSnapshot(layout);
  }
  ASSERT_EQ(history.undoStack.size(), 30);
  EXPECT_EQ(history.undoStack.first().manualPageCount, 2);
  EXPECT_EQ(history.undoStack.last().manualPageCount, 31);

  history.undo(layout);
  ASSERT_TRUE(history.canRedo());
  history.recordSnapshot(layout);
  EXPECT_FALSE(history.canRedo());
}

TEST(ExamHistoryManagerTest, SnapshotsDoNotFollowLaterEdits) {
  ExamPageLayout layout = emptyLayout();
  ExamHistoryManager history;
  layout.setBlockPage("q2", 3);
  history.recordSnapshot(layout);
  layout.setBlockPage("q2", 5);
  layout.blockAdjustments["q2"].offsetX = 4;
  const auto saved = history.undo(layout);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->manualBlockPages.value("q2"), 3);
  EXPECT_FALSE(saved->blockAdjustments.contains("q2"));
}

}  // namespace
