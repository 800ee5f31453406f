// A page's question column inside the room a page template gives it.
#include <gtest/gtest.h>

#include "exam_document/exam_document_content.h"
#include "exam_pdf/exam_question_column.h"
#include "platform/pdf/pdf_container.h"
#include "render_support.h"

namespace {

ExamDocumentContent documentOf(const QList<ExamQuestionBlock> &page1) {
  ExamDocumentContent document;
  document.fontScale = 1.0;
  document.page1Blocks = page1;
  return document;
}

pdf::BoxPtr columnOf(const QList<ExamQuestionBlock> &blocks, const TemplateLook &look = modernClean()) {
  const auto builder = [look](const ExamQuestionBlock &b, double scale) { return drawBlock(b, look, scale); };
  return ExamPageFitter::buildBalancedQuestionsColumn(builder, documentOf(blocks), look.juniorCard, 1, blocks);
}

// The room between a page's header and footer, handed whole to the column.
pdf::BoxPtr slotOf(pdf::BoxPtr column, qreal height) {
  pdf::ContainerStyle slot;
  slot.height = height;
  slot.alignY = pdf::Align::stretch;
  return pdf::container(std::move(column), slot);
}

ExamQuestionBlock continuation(const QString &title) {
  ExamQuestionBlock b = block(4, title, 0, {item("Where does Ali live?")});
  b.isContinuationBlock = true;
  return b;
}

TEST(QuestionColumn, ContinuationHeaderOnlyWhereItStartsAPage) {
  ExamQuestionBlock passage = block(4, "4. Read the following text:", 6);
  passage.passageOrDialogueText = "Ali lives in Cairo. He likes football.";
  const QString title = "4. Answer the questions based on the text:";

  const RenderedPage below = renderPage({slotOf(columnOf({passage, continuation(title)}), 1000)}, "continued_below");
  EXPECT_FALSE(below.text.contains("Continued"));
  EXPECT_FALSE(below.text.contains("Answer the questions")) << "its title goes with its header";
  EXPECT_TRUE(below.text.contains("Where does Ali live?"));

  const RenderedPage first = renderPage({slotOf(columnOf({continuation(title)}), 1000)}, "continued_first");
  EXPECT_TRUE(first.text.contains(QStringLiteral(u"Question 4 (Continued) — Answer the questions based on the text:")))
      << first.text.toStdString();

  const RenderedPage untitled = renderPage({slotOf(columnOf({continuation("")}), 1000)}, "continued_untitled");
  EXPECT_FALSE(untitled.text.contains("Continued"));
  EXPECT_TRUE(untitled.text.contains("Where does Ali live?"));
}

TEST(QuestionColumn, ShrinksIntoTheHeightItIsGiven) {
  ExamQuestionBlock questions = mcqBlock(1, 20);
  questions.items.last().text = "The last question?";
  const pdf::BoxPtr column = columnOf({questions});
  const RenderedPage roomy = renderPage({slotOf(columnOf({questions}), 1000)}, "column_roomy");
  const RenderedPage tight = renderPage({slotOf(columnOf({questions}), 700)}, "column_tight");
  EXPECT_GT(roomy.find("The last question?").bottom(), 28 + 700);
  EXPECT_LT(tight.find("The last question?").bottom(), 28 + 700);
  EXPECT_EQ(static_cast<ExamQuestionColumn &>(*column).scaleIn({764, 1000}), 1.0);
  EXPECT_LT(static_cast<ExamQuestionColumn &>(*column).scaleIn({764, 700}), 0.85);
}

TEST(QuestionColumn, BlockTallerThanAPageIsDrawnSmallerAndTheFileSaves) {
  ExamQuestionBlock huge = mcqBlock(1, 60);
  huge.items.last().text = "The very last question?";
  const pdf::BoxPtr column = columnOf({huge});
  const RenderedPage page = renderPage({slotOf(column, 1000)}, "column_huge");
  ASSERT_TRUE(page.pdf->ok);
  EXPECT_EQ(page.pdf->doc.pageCount(), 1);
  const QRectF last = page.find("The very last question?");
  ASSERT_FALSE(last.isEmpty());
  EXPECT_LT(last.bottom(), 28 + 1000) << "nothing is cut off";
  EXPECT_LT(static_cast<ExamQuestionColumn &>(*column).scaleIn({764, 1000}), 0.78);
}

}  // namespace
