#include "exam_document/exam_page_distribution.h"
#include <gtest/gtest.h>

#include "block_item_fixture.h"

namespace {

// Heights travel in the block's number so each test states them directly.
const BlockHeightEstimate heightFromNumber = [](const ExamQuestionBlock &b) { return double(b.number); };

TEST(ExamPageDistributionTest, FillsPagesUpToTheirUsableHeight) {
  QMap<QString, int> autoPages{{QStringLiteral("stale"), 7}};
  const auto pages =
      calculatePageDistribution({item("q1", 600), item("q2", 500), item("q3", 300)}, {}, autoPages, heightFromNumber);
  EXPECT_EQ(autoPages, (QMap<QString, int>{{"q1", 1}, {"q2", 2}, {"q3", 2}}));
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages[0].page, 1);
  EXPECT_EQ(pages[0].blocks.size(), 1);
  EXPECT_EQ(pages[1].page, 2);
  EXPECT_EQ(pages[1].blocks.size(), 2);
}

TEST(ExamPageDistributionTest, PlacementTable) {
  struct Case {
    const char *name;
    QList<ExamBlockItem> blocks;
    QMap<QString, int> pins;
    QMap<QString, int> expected;
  };
  const Case cases[] = {
      {"a tall block still takes an empty page", {item("q1", 1200), item("q2", 10)}, {}, {{"q1", 1}, {"q2", 2}}},
      {"the gap is counted: 985 + 10 fits page 1 exactly",
       {item("q1", 490), item("q2", 495)},
       {},
       {{"q1", 1}, {"q2", 1}}},
      {"one point more does not fit", {item("q1", 490), item("q2", 496)}, {}, {{"q1", 1}, {"q2", 2}}},
      {"later pages hold 1045",
       {item("q1", 900), item("q2", 500), item("q3", 535)},
       {},
       {{"q1", 1}, {"q2", 2}, {"q3", 2}}},
      {"default page is the earliest page",
       {item("q1", 100), item("q2", 100, 2), item("q3", 100)},
       {},
       {{"q1", 1}, {"q2", 2}, {"q3", 2}}},
      {"a pin moves a block and raises the floor", {item("a", 100), item("b", 100)}, {{"a", 3}}, {{"a", 3}, {"b", 3}}},
      {"a pin below the floor keeps its page",
       {item("q1", 100, 2), item("q2", 100)},
       {{"q2", 1}},
       {{"q1", 2}, {"q2", 1}}},
      {"stored pages out of range are read within 1..10",
       {item("q1", 100, 0), item("q2", 100), item("q3", 100)},
       {{"q2", 99}, {"q3", -4}},
       {{"q1", 1}, {"q2", 10}, {"q3", 1}}},
  };
  for (const Case &c : cases) {
    QMap<QString, int> autoPages;
    calculatePageDistribution(c.blocks, c.pins, autoPages, heightFromNumber);
    EXPECT_EQ(autoPages, c.expected) << c.name;
  }
}

TEST(ExamPageDistributionTest, PagesComeInTheOrderTheyFirstGotABlock) {
  QMap<QString, int> autoPages;
  const auto pages =
      calculatePageDistribution({item("q1", 100, 2), item("q2", 100)}, {{"q2", 1}}, autoPages, heightFromNumber);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages[0].page, 2);
  EXPECT_EQ(pages[1].page, 1);
}

}  // namespace
