// Which model-answer lines the master sheet prints, and as what.
#include <gtest/gtest.h>

#include "exam_document/exam_document_content.h"
#include "exam_pdf/exam_pdf_template_engine.h"

namespace {

using Kind = ExamMasterSheetLine::Kind;

TEST(MasterSheetLines, EachLineTakesTheFirstRuleThatFits) {
  struct Case {
    const char *line;
    Kind kind;
    const char *number;
    const char *rest;
  };
  const Case cases[] = {
      {"", Kind::space, "", ""},
      {"Grade: 6th Primary", Kind::dropped, "", ""},
      {"Unit: 3", Kind::dropped, "", ""},
      {"Term: First", Kind::dropped, "", ""},
      {"Teacher: Mona", Kind::dropped, "", ""},
      {"Marks: 30", Kind::dropped, "", ""},
      {"Total marks: 30", Kind::dropped, "", ""},
      {"OFFICIAL MODEL ANSWER & MARKING SCHEME (2026/2027)", Kind::dropped, "", ""},
      {"1. Choose the correct answer", Kind::heading, "", "1. Choose the correct answer"},
      {"2. He has been living here for years.", Kind::heading, "", "2. He has been living here for years."},
      {"Q2: Read and answer", Kind::heading, "", "Q2: Read and answer"},
      {"Q3.", Kind::heading, "", "Q3."},
      {"PART B Writing", Kind::heading, "", "PART B Writing"},
      {"MODEL ANSWER of the writing", Kind::heading, "", "MODEL ANSWER of the writing"},
      {"OFFICIAL MODEL paragraph", Kind::heading, "", "OFFICIAL MODEL paragraph"},
      {"1. (a) kicks off", Kind::plain, "1.", "(a) kicks off"},
      {"12) went  ", Kind::plain, "12)", "went"},
      {"9. Choose", Kind::plain, "9.", "Choose"},  // only questions 1 to 8 are headings
      {"Q9 extra", Kind::plain, "", "Q9 extra"},
      {"grade: lower case is kept", Kind::plain, "", "grade: lower case is kept"},
      {"total is a lower-case word", Kind::plain, "", "total is a lower-case word"},
      {"Official Model Answer & Marking Scheme (30 Marks)", Kind::plain, "",
       "Official Model Answer & Marking Scheme (30 Marks)"},
      {"2) الحديقة جميلة", Kind::arabic, "2)", "الحديقة جميلة"},
      {"الإجابة: نعم", Kind::arabic, "", "الإجابة: نعم"},
  };
  for (const Case &c : cases) {
    const ExamMasterSheetLine got = ExamPdfTemplateEngine::classifyMasterSheetLine(QString::fromUtf8(c.line));
    EXPECT_EQ(got.kind, c.kind) << c.line;
    if (c.kind == Kind::dropped || c.kind == Kind::space) continue;
    EXPECT_EQ(got.number, QString::fromUtf8(c.number)) << c.line;
    EXPECT_EQ(got.rest, QString::fromUtf8(c.rest)) << c.line;
  }
}

TEST(MasterSheetLines, RulesAreRemovedAndABlankAnswerFallsBackToTheTotal) {
  ExamDocumentContent content;
  content.header.totalMarks = 30;
  content.modelAnswerText = QStringLiteral("  \n\t ");
  EXPECT_EQ(ExamPdfTemplateEngine::masterSheetLines(content),
            QStringList{QStringLiteral("Official Model Answer & Marking Scheme (30 Marks)")});

  content.modelAnswerText = QStringLiteral("A1   \n══════\n──────\n=====\n==\n  keep me  \n\nEnd");
  EXPECT_EQ(ExamPdfTemplateEngine::masterSheetLines(content),
            (QStringList{QStringLiteral("A1"), QStringLiteral("=="), QStringLiteral("  keep me"), QString(),
                         QStringLiteral("End")}));
}

}  // namespace
