#include <gtest/gtest.h>

#include "clean_exam.h"
#include "exam_document/exam_document_content.h"
#include "exam_document/exam_blueprint_registry.h"
#include "exam_pdf/exam_page_fitter.h"
#include "exam_pdf/exam_quality_issues.h"
#include "exam_pdf/exam_quality_page_checks.h"

namespace issues = exam_quality_issues;

namespace {

ExamQuestionBlock block(int number) {
  ExamQuestionBlock b;
  b.number = number;
  b.title = QStringLiteral("%1. Question").arg(number);
  b.items = {ExamSubItem{}};
  return b;
}

// Far taller than any page at the largest font scale, whatever the height estimate counts.
ExamQuestionBlock hugeBlock(int number) {
  ExamQuestionBlock b = block(number);
  b.passageOrDialogueText = QStringLiteral("A long passage line. ").repeated(3000);
  ExamSubItem item;
  item.text = QStringLiteral("1. An item of the question, long enough to wrap.");
  item.options = {QStringLiteral("a) one"), QStringLiteral("b) two")};
  b.items = QList<ExamSubItem>(200, item);
  b.writingLinesCount = 60;
  return b;
}

constexpr double kLargeScale = 2.5;

TEST(ExamQualityPageChecks, NamesEveryBlueprintQuestionWithoutABlock) {
  const ExamBlueprint &blueprint = ExamBlueprintRegistry::getBlueprint(QStringLiteral("p6"));
  ExamDocumentContent document;
  document.page1Blocks = {block(1), block(2)};
  document.page2Blocks = {block(5)};
  document.extraPages = {{}, {block(7), block(3)}};

  QList<ExamQualityIssue> expected;
  for (int number : {4, 6, 8}) expected << issues::questionMissing(blueprint.getQuestion(number)->title, number);
  EXPECT_EQ(ExamQualityPageChecks::check(document, blueprint), expected);
  EXPECT_EQ(expected.first().titleAr, QStringLiteral(u"سؤال مفقود: ") + blueprint.getQuestion(4)->title);
}

struct PageCase {
  const char *name;
  qint64 pageCount;
  bool hugePage2;
  int extraPages;  // the last one holds a huge block
  QList<int> overflowingPages;
};

TEST(ExamQualityPageChecks, FitsEachPageWithItsHeight) {
  const ExamBlueprint &blueprint = ExamBlueprintRegistry::getBlueprint(QStringLiteral("sec3"));
  const PageCase cases[] = {
      {"page 1 only", 0, false, 0, {1}},
      {"stated page count hides page 2", 1, true, 0, {1}},
      {"page count from the lists", 0, true, 2, {1, 2, 4}},
      {"stated count stops before the last extra page", 3, true, 2, {1, 2}},
  };
  for (const PageCase &c : cases) {
    ExamDocumentContent document;
    document.fontScale = kLargeScale;
    document.pageCount = c.pageCount;
    document.page1Blocks = {hugeBlock(1), block(2), block(3), block(4), block(5), block(6)};
    if (c.hugePage2) document.page2Blocks = {hugeBlock(2)};
    for (int i = 0; i < c.extraPages; ++i)
      document.extraPages << (i + 1 == c.extraPages ? QList<ExamQuestionBlock>{hugeBlock(3)}
                                                    : QList<ExamQuestionBlock>{});

    QList<ExamQualityIssue> expected;
    for (int page : c.overflowingPages) {
      const QList<ExamQuestionBlock> blocks = page == 1   ? document.page1Blocks
                                              : page == 2 ? document.page2Blocks
                                                          : document.extraPages.at(page - 3);
      const double height = page == 1 ? exam_fit::firstPageHeight : exam_fit::laterPageHeight;
      const ExamPageFitPlan plan = ExamPageFitter::calculateSafeFit(blocks, height, kLargeScale);
      ASSERT_TRUE(plan.overflows) << c.name;
      expected << issues::pageOverflow(page, static_cast<int>(plan.overflowAmount));
    }
    EXPECT_EQ(ExamQualityPageChecks::check(document, blueprint), expected) << c.name;
  }
}

TEST(ExamQualityPageChecks, SmallPagesFit) {
  const ExamBlueprint &blueprint = ExamBlueprintRegistry::getBlueprint(QStringLiteral("sec3"));
  ExamDocumentContent document;
  document.page1Blocks = {block(1), block(2), block(3)};
  document.page2Blocks = {block(4), block(5), block(6)};
  EXPECT_EQ(ExamQualityPageChecks::check(document, blueprint), QList<ExamQualityIssue>());
}

TEST(ExamQualityIssues, OverflowIsPrintedInWholePoints) {
  const ExamQualityIssue issue = issues::pageOverflow(2, 37);
  EXPECT_EQ(issue.severity, ExamIssueSeverity::warning);
  EXPECT_EQ(issue.titleAr, QStringLiteral(u"احتمال فيضان نصوص الصفحة رقم 2"));
  EXPECT_EQ(issue.detail, QStringLiteral(u"محتوى الصفحة رقم 2 يفيض بمقدار 37pt عن الارتفاع القياسي."));
}

}  // namespace
