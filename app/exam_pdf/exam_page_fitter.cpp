#include "exam_pdf/exam_page_fitter.h"

#include "exam_document/exam_document_content.h"
#include "platform/pdf/pdf_flex.h"

double ExamPageFitter::estimateQuestionHeight(const ExamQuestionBlock &block, double fontScale, double, bool) {
  return (40.0 + 20.0 * block.items.size()) * fontScale;
}

ExamPageFitPlan ExamPageFitter::calculateSafeFit(const QList<ExamQuestionBlock> &blocks, double availableHeight,
                                                 double fontScale, bool isJunior) {
  ExamPageFitPlan plan;
  plan.spacing = 6.0;
  plan.blocks = blocks;
  for (const auto &block : blocks) plan.totalHeight += estimateQuestionHeight(block, fontScale, 0.0, isJunior);
  plan.overflows = plan.totalHeight > availableHeight + 10.0;
  plan.overflowAmount = plan.overflows ? plan.totalHeight - availableHeight : 0.0;
  return plan;
}

double ExamPageFitter::computeUnifiedFontScale(const ExamDocumentContent &document, bool) {
  return document.fontScale;
}

pdf::BoxPtr ExamPageFitter::buildBalancedQuestionsColumn(const BlockBuilder &buildBlock,
                                                         const ExamDocumentContent &document, bool, int,
                                                         const QList<ExamQuestionBlock> &blocks) {
  QList<pdf::BoxPtr> drawn;
  for (const auto &block : blocks) drawn.append(buildBlock(block, document.fontScale));
  return pdf::column(drawn, {.spacing = 6.0});
}

QMap<int, QuestionLayoutAdjustment> ExamLayoutAutofit::calculateAutoFit(AutoFitDensity, const EditableExamState &) {
  return {};
}
