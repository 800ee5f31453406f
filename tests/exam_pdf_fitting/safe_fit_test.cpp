// Fitting one page's blocks to its height: what gives way when the page is too tall, how a
// page with room spreads out, and when a page counts as overflowing.
#include <gtest/gtest.h>

#include "block_fixtures.h"
#include "exam_pdf/exam_page_fitter.h"

namespace {

double estimate(const ExamQuestionBlock &b, double lineDelta = 0) {
  return ExamPageFitter::estimateQuestionHeight(b, 1.0, lineDelta);
}

ExamQuestionBlock withLines(ExamQuestionBlock b, int lines) {
  b.writingLinesCount = lines;
  return b;
}

QList<int> writingLines(const ExamPageFitPlan &plan) {
  QList<int> lines;
  for (const ExamQuestionBlock &b : plan.blocks) lines.append(b.writingLinesCount);
  return lines;
}

TEST(SafeFit, EmptyPage) {
  const ExamPageFitPlan plan = ExamPageFitter::calculateSafeFit({}, 1010, 1.0);
  EXPECT_EQ(plan.spacing, 6);
  EXPECT_TRUE(plan.blocks.isEmpty());
  EXPECT_EQ(plan.totalHeight, 0);
  EXPECT_FALSE(plan.overflows);
  EXPECT_EQ(plan.overflowAmount, 0);
}

// A page that fits with less than 15 pt to spare keeps its start settings, so they show.
TEST(SafeFit, DensePagesStartTighter) {
  const QList<ExamQuestionBlock> four = {mcqBlock(1, 2), mcqBlock(2, 2), mcqBlock(3, 2), writingBlock(4, 8)};
  double t4 = 3 * 6.0;
  for (const auto &b : four) t4 += estimate(b);
  const ExamPageFitPlan loose = ExamPageFitter::calculateSafeFit(four, t4 + 5, 1.0);
  EXPECT_EQ(loose.spacing, 6);
  EXPECT_EQ(writingLines(loose), QList<int>({0, 0, 0, 8}));
  EXPECT_EQ(loose.blocks[0].lineSpacingDelta, 0);
  EXPECT_NEAR(loose.totalHeight, t4, 1e-6);

  QList<ExamQuestionBlock> five = four;
  five.append(mcqBlock(5, 2));
  double t5 = 4 * 3.5;
  for (const auto &b : five) t5 += estimate(b.writingLinesCount > 0 ? withLines(b, 7) : b, -0.5);
  const ExamPageFitPlan dense = ExamPageFitter::calculateSafeFit(five, t5 + 5, 1.0);
  EXPECT_EQ(dense.spacing, 3.5);
  EXPECT_EQ(writingLines(dense), QList<int>({0, 0, 0, 7, 0}));
  EXPECT_EQ(dense.blocks[0].lineSpacingDelta, -0.5);
  EXPECT_NEAR(dense.totalHeight, t5, 1e-6);
}

TEST(SafeFit, OverflowNeedsMoreThanTenPoints) {
  // One block without writing lines: only the line spacing can give way (to -1).
  const QList<ExamQuestionBlock> page = {mcqBlock(1, 12)};
  const double squeezed = estimate(page[0], -1);
  struct Case {
    double over;
    bool overflows;
  };
  for (const Case c : {Case{8, false}, Case{10, false}, Case{12, true}}) {
    const ExamPageFitPlan plan = ExamPageFitter::calculateSafeFit(page, squeezed - c.over, 1.0);
    EXPECT_NEAR(plan.totalHeight, squeezed, 1e-6) << c.over;
    EXPECT_EQ(plan.blocks[0].lineSpacingDelta, -1) << c.over;
    EXPECT_EQ(plan.overflows, c.overflows) << c.over;
    EXPECT_NEAR(plan.overflowAmount, c.overflows ? c.over : 0, 1e-6) << c.over;
  }
}

TEST(SafeFit, RoomToSpareAddsWritingLinesUnlessTheyCrowdThePage) {
  const QList<ExamQuestionBlock> one = {mcqBlock(1, 2), mcqBlock(2, 2), writingBlock(3, 8)};
  double t = 2 * 6.0;
  for (const auto &b : one) t += estimate(b);
  // floor((100 - 15) / 24) = 3 more lines.
  const ExamPageFitPlan spread = ExamPageFitter::calculateSafeFit(one, t + 100, 1.0);
  EXPECT_EQ(writingLines(spread), QList<int>({0, 0, 11}));
  EXPECT_GT(spread.spacing, 6);
  EXPECT_LE(spread.totalHeight, t + 100);

  // Three lines more on each of two writing questions would leave under 12 pt: none are added.
  const QList<ExamQuestionBlock> two = {mcqBlock(1, 2), writingBlock(2, 8), writingBlock(3, 8)};
  double t2 = 2 * 6.0;
  for (const auto &b : two) t2 += estimate(b);
  const ExamPageFitPlan kept = ExamPageFitter::calculateSafeFit(two, t2 + 100, 1.0);
  EXPECT_EQ(writingLines(kept), QList<int>({0, 8, 8}));

  // The ceiling bounds the result, so a question above it is drawn with the ceiling's 11.
  const QList<ExamQuestionBlock> tall = {mcqBlock(1, 2), writingBlock(2, 13)};
  double t3 = 6.0;
  for (const auto &b : tall) t3 += estimate(b);
  EXPECT_EQ(writingLines(ExamPageFitter::calculateSafeFit(tall, t3 + 100, 1.0)), QList<int>({0, 11}));
}

TEST(SafeFit, TooTallPageGivesUpLinesThenGapThenSpacing) {
  // The length a title asks does not hold its lines back.
  ExamQuestionBlock essay = writingBlock(2, 10);
  essay.title = QStringLiteral("2. Write an essay of about (150) words on:");
  const QList<ExamQuestionBlock> page = {mcqBlock(1, 4), essay, writingBlock(3, 6), writingBlock(4, 3)};
  double t = 3 * 6.0;
  for (const auto &b : page) t += estimate(b);
  const ExamPageFitPlan plan = ExamPageFitter::calculateSafeFit(page, t - 300, 1.0);
  // Four lines at most from each, never below four; a question already at three keeps them.
  EXPECT_EQ(writingLines(plan), QList<int>({0, 6, 4, 3}));
  EXPECT_EQ(plan.spacing, 3);
  for (const auto &b : plan.blocks) EXPECT_EQ(b.lineSpacingDelta, -1);
  EXPECT_TRUE(plan.overflows);
  EXPECT_NEAR(plan.overflowAmount, plan.totalHeight - (t - 300), 1e-6);

  // Only as much as needed: a page a little too tall loses one line per question.
  const ExamPageFitPlan mild = ExamPageFitter::calculateSafeFit(page, t - 30, 1.0);
  EXPECT_EQ(writingLines(mild), QList<int>({0, 9, 5, 3}));
  EXPECT_EQ(mild.spacing, 6);
  EXPECT_FALSE(mild.overflows);
}

TEST(SafeFit, DrawnBlocksKeepTheirLayoutValuesInRange) {
  ExamQuestionBlock b = mcqBlock(1, 1);
  b.offsetY = 300;
  b.offsetX = -150;
  b.fontScaleDelta = 5;
  b.passageFontScaleDelta = -2;
  b.lineSpacingDelta = 40;
  b.arabicTitle = QStringLiteral(u"صح أو خطأ");
  const ExamQuestionBlock drawn = ExamPageFitter::calculateSafeFit({b}, 5000, 1.0).blocks.first();
  EXPECT_EQ(drawn.offsetY, 120);
  EXPECT_EQ(drawn.offsetX, -100);
  EXPECT_EQ(drawn.fontScaleDelta, 3.5);
  EXPECT_EQ(drawn.passageFontScaleDelta, -1);
  EXPECT_EQ(drawn.lineSpacingDelta, 25);
  EXPECT_TRUE(drawn.arabicTitle.isEmpty());
  EXPECT_EQ(drawn.title, b.title);
  EXPECT_EQ(drawn.items.size(), 1);
}

}  // namespace
