#include "exam_document/exam_document_content.h"
#include "exam_document/exam_header_data.h"
#include <gtest/gtest.h>

namespace {

ExamQuestionBlock block(int number) {
  ExamQuestionBlock b;
  b.number = number;
  return b;
}

QList<int> numbers(const QList<ExamQuestionBlock> &blocks) {
  QList<int> out;
  for (const ExamQuestionBlock &b : blocks) out.append(b.number);
  return out;
}

TEST(ExamDocumentContentTest, TotalPagesFromCountOrPageLists) {
  struct Case {
    qint64 pageCount;
    bool page2HasBlock;
    int extraPages;
    qint64 expected;
  };
  const Case cases[] = {{0, false, 0, 1}, {0, false, 1, 3},  {0, true, 0, 2},
                        {0, true, 2, 4},  {-1, false, 0, 1}, {4, false, 0, 4}};
  for (const Case &c : cases) {
    ExamDocumentContent doc;
    doc.pageCount = c.pageCount;
    if (c.page2HasBlock) doc.page2Blocks.append(block(2));
    for (int i = 0; i < c.extraPages; ++i) doc.extraPages.append(QList<ExamQuestionBlock>{});
    EXPECT_EQ(doc.totalPages(), c.expected) << c.pageCount << " " << c.page2HasBlock << " " << c.extraPages;
  }
}

TEST(ExamDocumentContentTest, AllQuestionsKeepsPrintOrderAcrossEmptyPages) {
  ExamDocumentContent doc;
  doc.page1Blocks = {block(1), block(2)};
  doc.page2Blocks = {block(3)};
  doc.extraPages = {{}, {block(4)}};
  EXPECT_EQ(numbers(doc.allQuestions()), (QList<int>{1, 2, 3, 4}));
}

TEST(ExamHeaderDataTest, EnglishLinesAndTheirFallbacks) {
  ExamHeaderData header;
  header.gradeEn = QStringLiteral("  ");
  EXPECT_EQ(header.effectiveGradeEn(), QStringLiteral("6th Primary (English 6)"));
  header.gradeHeader = QStringLiteral(" 5th Primary ");
  EXPECT_EQ(header.effectiveGradeEn(), QStringLiteral("5th Primary"));
  header.gradeEn = QStringLiteral(" Grade 5 ");
  EXPECT_EQ(header.effectiveGradeEn(), QStringLiteral("Grade 5"));

  EXPECT_EQ(header.effectiveTermEn(), QStringLiteral("First Term 2026/2027"));
  header.termEn = QStringLiteral(" \t ");
  EXPECT_EQ(header.effectiveTermEn(), QStringLiteral("First Term 2026/2027"));
  header.termEn = QStringLiteral(" Second Term ");
  EXPECT_EQ(header.effectiveTermEn(), QStringLiteral("Second Term"));

  const struct {
    const char *unitEn, *unitTitle, *expected;
  } units[] = {{"", "unit : Going places", "Going places"},
               {"", "Units of the world", "Units of the world"},
               {"", "UNIT:  Food (Model B)", "Food (Model B)"},
               {" Unit: Travel ", "Unit: ignored", "Travel"}};
  for (const auto &u : units) {
    header.unitEn = QString::fromUtf8(u.unitEn);
    header.unitTitle = QString::fromUtf8(u.unitTitle);
    EXPECT_EQ(header.effectiveUnitEn(), QString::fromUtf8(u.expected)) << u.unitTitle;
  }
}

TEST(ExamSubItemTest, TextAloneHasNoExtras) {
  const ExamSubItem item{QStringLiteral("1. She is a doctor.")};
  EXPECT_TRUE(item.options.isEmpty());
  EXPECT_FALSE(item.hasAnswerLine);
  EXPECT_FALSE(item.isTrueFalse);
  EXPECT_FALSE(item.correctionTarget.has_value());
  EXPECT_FALSE(item.correctAnswer.has_value());
  EXPECT_FALSE(item.sectionHeader.has_value());
}

}  // namespace
