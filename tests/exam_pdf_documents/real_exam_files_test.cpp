// Exams built from the app's own units, printed in every design and export mode: every block's
// title and marks reach its page, and the answer key follows the exam pages.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "exam_document/editable_exam_state.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "pdf_readback.h"
#include "support/coro.h"
#include "support/test_root.h"

namespace {

using Mode = ExamPdfExportMode;

// PDF text extraction breaks lines where the layout does; compare without white space.
QString squeezed(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\s+")));
  return text;
}

// The page shows the question number in its badge, so the title without its leading number.
QString bareTitle(QString title) {
  title.remove(QRegularExpression(QStringLiteral("^\\s*\\d+\\s*[.)]\\s*")));
  return title;
}

class RealExamFilesTest : public PlatformTest {};

TEST_F(RealExamFilesTest, EveryGradeFormPrintsItsBlocksInEveryDesignAndMode) {
  for (const char *grade : {"p4", "prep1", "sec1"}) {
    EditableExamState exam(QStringLiteral("Mr. Adel"), *ComprehensiveCurriculumBank::findUnit(grade, 1));
    const ExamDocumentContent content = exam.toExamDocumentContent();
    const int examPages = static_cast<int>(content.totalPages());
    QList<QList<ExamQuestionBlock>> pages{content.page1Blocks, content.page2Blocks};
    pages.append(content.extraPages);

    for (ExamTemplateType type : ExamTemplateTypes::all) {
      const std::string where = std::string(grade) + " design " + std::to_string(ExamTemplateTypes::position(type));
      auto keyOnly =
          readBack(runTask(ExamPdfTemplateEngine::generateExamPdfBytes(content, Mode::modelAnswerOnly, type)));
      ASSERT_TRUE(keyOnly->ok) << where;
      const int keyPages = keyOnly->doc.pageCount();
      EXPECT_TRUE(keyOnly->text(0).contains(QStringLiteral("TEACHER MASTER SHEET"))) << where;

      for (Mode mode : {Mode::examOnly, Mode::fullPackage}) {
        auto pdf = readBack(runTask(ExamPdfTemplateEngine::generateExamPdfBytes(content, mode, type)));
        ASSERT_TRUE(pdf->ok) << where;
        ASSERT_EQ(pdf->doc.pageCount(), examPages + (mode == Mode::fullPackage ? keyPages : 0)) << where;
        for (int page = 0; page < pdf->doc.pageCount(); ++page) {
          EXPECT_NEAR(pdf->doc.pagePointSize(page).width(), 820, 0.5) << where;
          EXPECT_NEAR(pdf->doc.pagePointSize(page).height(), 1160, 0.5) << where;
        }
        for (int page = 0; page < examPages && page < pages.size(); ++page) {
          const QString text = squeezed(pdf->text(page));
          for (const ExamQuestionBlock &block : pages[page]) {
            if (block.isContinuationBlock) continue;
            EXPECT_TRUE(text.contains(squeezed(bareTitle(block.title))))
                << where << " page " << page + 1 << ": " << block.title.toStdString();
            if (block.marks > 0) {
              EXPECT_TRUE(text.contains(squeezed(QStringLiteral("[ %1 Marks ]").arg(block.marks))))
                  << where << " page " << page + 1 << " q" << block.number;
            }
          }
        }
        if (mode == Mode::fullPackage) {
          const int first = examPages + 1, total = pdf->doc.pageCount();
          EXPECT_TRUE(pdf->text(first - 1).contains(QStringLiteral("Answer Key Page %1 / %2").arg(first).arg(total)))
              << where;
        }
      }
    }
  }
}

}  // namespace
