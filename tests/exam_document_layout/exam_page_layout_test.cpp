#include "exam_document/exam_block_key.h"
#include "exam_document/exam_page_layout.h"
#include <gtest/gtest.h>

#include "block_item_fixture.h"

namespace {

// Three 600-point blocks: one per page, three pages.
ExamPageLayout threePageLayout() {
  ExamPageLayout layout([](const ExamQuestionBlock &b) { return double(b.number); });
  layout.lastGeneratedBlocks = {item("q1", 600), item("q2", 600), item("q3", 600)};
  layout.redistribute();
  return layout;
}

TEST(ExamPageLayoutTest, PinsAreClampedAndRedistribute) {
  const struct {
    qint64 page;
    int expected;
  } cases[] = {{0, 1}, {-3, 1}, {2, 2}, {15, 10}};
  for (const auto &c : cases) {
    ExamPageLayout layout = threePageLayout();
    layout.setBlockPage("q1", c.page);
    EXPECT_EQ(layout.manualBlockPages.value("q1"), c.expected) << c.page;
    EXPECT_EQ(layout.autoBlockPages.value("q1"), c.expected) << c.page;
  }
}

TEST(ExamPageLayoutTest, MovesBetweenPages) {
  ExamPageLayout layout = threePageLayout();
  layout.moveBlockToPrevPage("q1", 1);
  EXPECT_FALSE(layout.manualBlockPages.contains("q1")) << "a block on page 1 stays unpinned";
  layout.moveBlockToNextPage("q1", 1);
  EXPECT_EQ(layout.getBlockPage("q1", 1), 2);
  EXPECT_EQ(layout.getBlockPage("q2", 1), 3) << "the floor keeps q2 after q1, and page 2 is full";
  EXPECT_EQ(layout.getBlockPage("q3", 1), 4);
  layout.moveBlockToPrevPage("q3", 1);
  EXPECT_EQ(layout.manualBlockPages.value("q3"), 3);
  layout.setBlockPage("q2", 10);
  layout.moveBlockToNextPage("q2", 1);
  EXPECT_EQ(layout.getBlockPage("q2", 1), 10);
  EXPECT_EQ(layout.getBlockPage("unknown", 4), 4) << "a block never placed keeps its default page";
}

TEST(ExamPageLayoutTest, AddAndRemovePages) {
  ExamPageLayout layout = threePageLayout();
  EXPECT_EQ(layout.totalPagesCount(), 3);
  layout.addPage();
  EXPECT_EQ(layout.manualPageCount, 4);
  EXPECT_EQ(layout.totalPagesCount(), 4);
  layout.removePage();
  EXPECT_EQ(layout.totalPagesCount(), 3);

  layout.setBlockPage("q3", 3);
  layout.removePage();
  EXPECT_EQ(layout.manualBlockPages.value("q3"), 2);
  EXPECT_EQ(layout.manualPageCount, 2);
  EXPECT_EQ(layout.totalPagesCount(), 2);

  layout.resetBlockPages();
  EXPECT_TRUE(layout.manualBlockPages.isEmpty());
  EXPECT_FALSE(layout.manualPageCount.has_value());
  EXPECT_EQ(layout.totalPagesCount(), 3);
}

TEST(ExamPageLayoutTest, RemovingTheOnlyPageDoesNothing) {
  ExamPageLayout layout([](const ExamQuestionBlock &) { return 100.0; });
  layout.removePage();
  EXPECT_EQ(layout.totalPagesCount(), 1);
  EXPECT_FALSE(layout.manualPageCount.has_value());
}

TEST(ExamPageLayoutTest, AdjustmentsByKeyAndQuestionNumber) {
  ExamPageLayout layout([](const ExamQuestionBlock &) { return 100.0; });
  const auto nudge = [](QuestionLayoutAdjustment a) {
    a.offsetY += 5;
    return a;
  };
  layout.updateBlockAdjustment("Q7", nudge);
  EXPECT_EQ(layout.questionAdjustments.value(7).offsetY, 5);
  layout.updateBlockAdjustment("q4_questions", nudge);
  EXPECT_FALSE(layout.questionAdjustments.contains(4));
  EXPECT_EQ(layout.blockAdjustments.value("q4_questions").offsetY, 5);

  layout.updateBlockAdjustment("q3", nudge);
  EXPECT_EQ(layout.getAdjustmentForBlock("q3_passage").offsetY, 5) << "a question's tweak reaches its passage";
  layout.updateBlockAdjustment("q3", nudge);
  EXPECT_EQ(layout.blockAdjustments.value("q3").offsetY, 10) << "a change starts from the current value";

  layout.resetBlockAdjustment("q3");
  EXPECT_FALSE(layout.blockAdjustments.contains("q3"));
  EXPECT_FALSE(layout.questionAdjustments.contains(3));
  EXPECT_EQ(layout.getAdjustmentForBlock("q3"), QuestionLayoutAdjustment::none());
}

TEST(ExamBlockKeyTest, QuestionNumbers) {
  const struct {
    const char *key;
    std::optional<int> ofKey, ofBlock;
  } cases[] = {{"q3", 3, 3},
               {"Q12", 12, 12},
               {"q4_passage", std::nullopt, 4},
               {"q", std::nullopt, std::nullopt},
               {"qx_questions", std::nullopt, std::nullopt},
               {"q99999999999", std::nullopt, std::nullopt},
               {"5", 5, 5}};
  for (const auto &c : cases) {
    EXPECT_EQ(exam_pages::questionNumberOfKey(QString::fromUtf8(c.key)), c.ofKey) << c.key;
    EXPECT_EQ(exam_pages::questionNumberOfBlock(QString::fromUtf8(c.key)), c.ofBlock) << c.key;
  }
}

}  // namespace
