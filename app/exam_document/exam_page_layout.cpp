#include "exam_document/exam_page_layout.h"
#include "exam_document/exam_block_key.h"
#include <algorithm>
#include <utility>

ExamPageLayout::ExamPageLayout(BlockHeightEstimate estimateHeight) : estimateHeight_(std::move(estimateHeight)) {}

int ExamPageLayout::getBlockPage(const QString &key, qint64 defaultPage) const {
  if (const auto pin = manualBlockPages.constFind(key); pin != manualBlockPages.constEnd()) return pin.value();
  if (const auto placed = autoBlockPages.constFind(key); placed != autoBlockPages.constEnd()) return placed.value();
  return exam_pages::clampPage(defaultPage);
}

int ExamPageLayout::totalPagesCount() const {
  int pages = 1;
  for (const ExamBlockItem &item : lastGeneratedBlocks)
    pages = std::max(pages, getBlockPage(item.key, item.defaultPage));
  if (manualPageCount && *manualPageCount > pages) pages = *manualPageCount;
  return pages;
}

void ExamPageLayout::setBlockPage(const QString &key, qint64 page) {
  const int pinned = exam_pages::clampPage(page);
  manualBlockPages.insert(key, pinned);
  if (manualPageCount && *manualPageCount < pinned) manualPageCount = pinned;
  redistributeWhenBuilt();
}

void ExamPageLayout::moveBlockToNextPage(const QString &key, qint64 defaultPage) {
  setBlockPage(key, qint64(getBlockPage(key, defaultPage)) + 1);
}

void ExamPageLayout::moveBlockToPrevPage(const QString &key, qint64 defaultPage) {
  const int page = getBlockPage(key, defaultPage);
  if (page > 1) setBlockPage(key, page - 1);
}

void ExamPageLayout::addPage() {
  manualPageCount = totalPagesCount() + 1;
  redistributeWhenBuilt();
}

void ExamPageLayout::removePage() {
  const int total = totalPagesCount();
  if (total <= 1) return;
  for (auto pin = manualBlockPages.begin(); pin != manualBlockPages.end(); ++pin)
    if (pin.value() >= total) pin.value() = total - 1;
  manualPageCount = total - 1;
  redistributeWhenBuilt();
}

void ExamPageLayout::resetBlockPages() {
  manualBlockPages.clear();
  manualPageCount.reset();
  autoBlockPages.clear();
  redistributeWhenBuilt();
}

QuestionLayoutAdjustment ExamPageLayout::getAdjustmentForBlock(const QString &key) const {
  if (const auto byKey = blockAdjustments.constFind(key); byKey != blockAdjustments.constEnd()) return byKey.value();
  // A tweak of question 4 applies to "q4", "q4_passage" and "q4_questions" alike.
  if (const auto number = exam_pages::questionNumberOfBlock(key)) {
    if (const auto byNumber = questionAdjustments.constFind(*number); byNumber != questionAdjustments.constEnd())
      return byNumber.value();
  }
  return QuestionLayoutAdjustment::none();
}

void ExamPageLayout::updateBlockAdjustment(
    const QString &key, const std::function<QuestionLayoutAdjustment(QuestionLayoutAdjustment)> &change) {
  const QuestionLayoutAdjustment adjusted = change(getAdjustmentForBlock(key));
  blockAdjustments.insert(key, adjusted);
  if (const auto number = exam_pages::questionNumberOfKey(key)) questionAdjustments.insert(*number, adjusted);
}

void ExamPageLayout::resetBlockAdjustment(const QString &key) {
  blockAdjustments.remove(key);
  if (const auto number = exam_pages::questionNumberOfKey(key)) questionAdjustments.remove(*number);
}

QList<ExamPageBlocks> ExamPageLayout::redistribute() {
  return calculatePageDistribution(lastGeneratedBlocks, manualBlockPages, autoBlockPages, estimateHeight_);
}

void ExamPageLayout::redistributeWhenBuilt() {
  if (!lastGeneratedBlocks.isEmpty()) redistribute();
}

ExamLayoutSnapshot ExamPageLayout::snapshot() const {
  return ExamLayoutSnapshot{blockAdjustments, questionAdjustments, manualBlockPages, manualPageCount};
}

void ExamPageLayout::restore(const ExamLayoutSnapshot &saved) {
  blockAdjustments = saved.blockAdjustments;
  questionAdjustments = saved.questionAdjustments;
  manualBlockPages = saved.manualBlockPages;
  manualPageCount = saved.manualPageCount;
  redistributeWhenBuilt();
}
