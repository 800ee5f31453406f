// The exam's page layout operations: each hands the layout the current height estimate, so a
// change of font scale or line spacing is seen by the very next redistribution.
#include "exam_document/editable_exam_state.h"

ExamPageLayout &EditableExamState::layoutForChange() {
  ScaledBlockHeightEstimate estimate = heightEstimate_.value;
  if (!estimate) estimate = [](const ExamQuestionBlock &, double, double) { return 0.0; };
  layout_.setHeightEstimate([estimate, scale = fontScale, lineDelta = globalLineSpacingDelta](
                                const ExamQuestionBlock &block) { return estimate(block, scale, lineDelta); });
  return layout_;
}

void EditableExamState::setBlockHeightEstimate(const ScaledBlockHeightEstimate &estimate) {
  heightEstimate_.value = estimate;
}

const QList<ExamBlockItem> &EditableExamState::getActiveBlocks() {
  if (layout_.lastGeneratedBlocks.isEmpty()) toExamDocumentContent();
  return layout_.lastGeneratedBlocks;
}

int EditableExamState::totalPagesCount() {
  getActiveBlocks();
  return layout_.totalPagesCount();
}

void EditableExamState::moveBlockToNextPage(const QString &key, qint64 defaultPage) {
  layoutForChange().moveBlockToNextPage(key, defaultPage);
}

void EditableExamState::moveBlockToPrevPage(const QString &key, qint64 defaultPage) {
  layoutForChange().moveBlockToPrevPage(key, defaultPage);
}

void EditableExamState::setBlockPage(const QString &key, qint64 page) { layoutForChange().setBlockPage(key, page); }

void EditableExamState::addPage() {
  getActiveBlocks();
  layoutForChange().addPage();
}

void EditableExamState::removePage() {
  getActiveBlocks();
  layoutForChange().removePage();
}

void EditableExamState::resetBlockPages() { layoutForChange().resetBlockPages(); }

void EditableExamState::updateBlockAdjustment(
    const QString &key, const std::function<QuestionLayoutAdjustment(QuestionLayoutAdjustment)> &change) {
  layout_.updateBlockAdjustment(key, change);
}

void EditableExamState::resetBlockAdjustment(const QString &key) { layout_.resetBlockAdjustment(key); }

QuestionLayoutAdjustment EditableExamState::getAdjustmentForBlock(const QString &key) const {
  return layout_.getAdjustmentForBlock(key);
}

void EditableExamState::replaceQuestionAdjustments(const QMap<int, QuestionLayoutAdjustment> &adjustments) {
  ExamLayoutSnapshot layout = layout_.snapshot();
  layout.questionAdjustments = adjustments;
  restoreLayout(layout);
}

void EditableExamState::restoreLayout(const ExamLayoutSnapshot &snapshot) { layoutForChange().restore(snapshot); }
