// The one font scale a document is drawn with, the density presets of auto-fit and the
// layout adjustment record.
#include <gtest/gtest.h>

#include "block_fixtures.h"
#include "exam_document/editable_exam_state.h"
#include "exam_pdf/exam_page_fitter.h"

namespace {

// A page-2 block list whose fitted estimate is at least `factor` times the later-page height.
QList<ExamQuestionBlock> pageOver(double factor) {
  for (int count = 1;; ++count) {
    QList<ExamQuestionBlock> page = {mcqBlock(5, count)};
    if (ExamPageFitter::calculateSafeFit(page, exam_fit::laterPageHeight, 1.0).totalHeight >=
        factor * exam_fit::laterPageHeight)
      return page;
  }
}

TEST(UnifiedFontScale, FollowsTheMostCrowdedPage) {
  ExamDocumentContent single;
  single.fontScale = 1.0;
  single.page1Blocks = pageOver(1.3);
  EXPECT_EQ(ExamPageFitter::computeUnifiedFontScale(single, false), 1.0) << "one page keeps its scale";

  ExamDocumentContent twoPages;
  twoPages.fontScale = 1.0;
  twoPages.page1Blocks = {mcqBlock(1, 2)};
  twoPages.page2Blocks = pageOver(1.1);
  const double total =
      ExamPageFitter::calculateSafeFit(twoPages.page2Blocks, exam_fit::laterPageHeight, 1.0).totalHeight;
  ASSERT_LT(total, 1.15 * exam_fit::laterPageHeight);
  const double scale = ExamPageFitter::computeUnifiedFontScale(twoPages, false);
  EXPECT_NEAR(scale, exam_fit::laterPageHeight / total, 1e-9);
  EXPECT_GT(scale, 0.86);
  EXPECT_LE(scale, 1 / 1.1 + 1e-9);

  twoPages.page2Blocks = pageOver(2.0);
  EXPECT_NEAR(ExamPageFitter::computeUnifiedFontScale(twoPages, false), 0.8, 1e-9) << "never below 0.8 of it";

  twoPages.fontScale = 3.0;
  twoPages.page2Blocks = {mcqBlock(2, 1)};
  EXPECT_EQ(ExamPageFitter::computeUnifiedFontScale(twoPages, false), 2.5) << "kept within 0.5 to 2.5";
}

TEST(UnifiedFontScale, FirstPageHasTheSmallerQuestionArea) {
  // Fits 1060 pt but overflows 1010 pt.
  QList<ExamQuestionBlock> page;
  for (int count = 1;; ++count) {
    page = {mcqBlock(1, count)};
    if (ExamPageFitter::calculateSafeFit(page, exam_fit::firstPageHeight, 1.0).totalHeight >
        exam_fit::firstPageHeight + 20)
      break;
  }
  ASSERT_FALSE(ExamPageFitter::calculateSafeFit(page, exam_fit::laterPageHeight, 1.0).overflows);
  ExamDocumentContent onFirst;
  onFirst.page1Blocks = page;
  onFirst.page2Blocks = {mcqBlock(2, 1)};
  EXPECT_LT(ExamPageFitter::computeUnifiedFontScale(onFirst, false), onFirst.fontScale);
  ExamDocumentContent onSecond;
  onSecond.page1Blocks = {mcqBlock(2, 1)};
  onSecond.page2Blocks = page;
  EXPECT_EQ(ExamPageFitter::computeUnifiedFontScale(onSecond, false), onSecond.fontScale);
}

TEST(LayoutAutofit, DensityPresetsPerQuestionType) {
  ModernUnitData unit;
  unit.gradeId = QStringLiteral("p4");  // question 4 a reading passage, question 7 writing
  unit.unitNumber = 1;
  const EditableExamState exam(QStringLiteral("Teacher"), unit);
  struct Case {
    AutoFitDensity density;
    double font, line, passageLine, writingOffset;
  };
  for (const Case c :
       {Case{AutoFitDensity::compact, -0.06, -1.2, -1.7, -4}, Case{AutoFitDensity::balanced, 0, 0, -0.5, 0},
        Case{AutoFitDensity::relaxed, 0.05, 1.0, 0.5, 0}}) {
    const QMap<int, QuestionLayoutAdjustment> fit = ExamLayoutAutofit::calculateAutoFit(c.density, exam);
    EXPECT_EQ(fit.keys(), QList<int>({1, 2, 3, 4, 5, 6, 7})) << toString(c.density).toStdString();
    for (auto it = fit.begin(); it != fit.end(); ++it) {
      const QuestionLayoutAdjustment &a = it.value();
      EXPECT_DOUBLE_EQ(a.fontScaleDelta, c.font);
      EXPECT_DOUBLE_EQ(a.offsetX, 0);
      EXPECT_DOUBLE_EQ(a.passageFontScaleDelta, 0);
      EXPECT_DOUBLE_EQ(a.passageLineSpacingDelta, 0);
      EXPECT_DOUBLE_EQ(a.lineSpacingDelta, it.key() == 4 ? c.passageLine : c.line) << it.key();
      EXPECT_DOUBLE_EQ(a.offsetY, it.key() == 7 ? c.writingOffset : 0) << it.key();
    }
  }
}

TEST(LayoutAdjustment, CopyWithReplacesOnlyTheNamedValues) {
  const QuestionLayoutAdjustment base{1, 2, 3, 4, 5, 6};
  EXPECT_EQ(base.copyWith({}), base);
  EXPECT_EQ(base.copyWith({.offsetY = -8, .passageLineSpacingDelta = 0}),
            (QuestionLayoutAdjustment{-8, 2, 3, 4, 5, 0}));
  EXPECT_EQ(QuestionLayoutAdjustment::none().copyWith({.fontScaleDelta = 0.1}),
            (QuestionLayoutAdjustment{0, 0, 0.1, 0, 0, 0}));
}

TEST(LayoutAdjustment, DensityTextForm) {
  EXPECT_EQ(toString(AutoFitDensity::compact), QStringLiteral("AutoFitDensity.compact"));
  EXPECT_EQ(toString(AutoFitDensity::balanced), QStringLiteral("AutoFitDensity.balanced"));
  EXPECT_EQ(toString(AutoFitDensity::relaxed), QStringLiteral("AutoFitDensity.relaxed"));
}

}  // namespace
