// The numbered items of a block, with the section headings that split them, and the pass
// that decides which four-option items of a section print their options two per row.
#include "exam_pdf/exam_block_text_rules.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "exam_pdf/exam_block_elements.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_flex.h"

namespace exam_block_elements {

namespace {

bool hasHeader(const ExamSubItem &item) { return item.sectionHeader && !item.sectionHeader->isEmpty(); }

// Four short Latin options that could share one row.
bool isCandidate(const ExamSubItem &item) {
  if (item.options.size() != 4) return false;
  for (const QString &option : item.options)
    if (ExamPdfTemplateEngine::containsArabic(option) || option.trimmed().size() > 48) return false;
  return true;
}

bool isLongCandidate(const ExamSubItem &item) {
  qsizetype total = 0;
  for (const QString &option : item.options) {
    const qsizetype length = option.trimmed().size();
    if (length > 21) return true;
    total += length;
  }
  return total > 78;
}

void forceGroup(const QList<ExamSubItem> &items, qsizetype from, qsizetype to, QList<bool> &forced) {
  int candidates = 0, longOnes = 0;
  for (qsizetype i = from; i < to; ++i) {
    if (!isCandidate(items[i])) continue;
    ++candidates;
    if (isLongCandidate(items[i])) ++longOnes;
  }
  if (candidates < 2 || double(longOnes) / candidates < 0.4) return;
  for (qsizetype i = from; i < to; ++i)
    if (isCandidate(items[i])) forced[i] = true;
}

pdf::BoxPtr sectionHeading(const QString &header, bool besideLongPassage, const BlockLook &look) {
  auto heading = examText(header, (besideLongPassage ? 13.4 : 14) * look.scale, look.ink(), true);
  return pdf::padded(heading, besideLongPassage ? pdf::Edges{4, 2, 4, 1} : pdf::Edges{4, 3, 4, 1.5});
}

}  // namespace

QList<bool> forcedTwoPerRow(const QList<ExamSubItem> &items) {
  QList<bool> forced(items.size(), false);
  qsizetype groupStart = 0;
  for (qsizetype i = 1; i <= items.size(); ++i) {
    if (i < items.size() && !hasHeader(items[i])) continue;
    forceGroup(items, groupStart, i, forced);
    groupStart = i;
  }
  return forced;
}

pdf::BoxPtr itemsElement(const ExamQuestionBlock &block, const BlockLook &look) {
  if (block.items.isEmpty()) return nullptr;
  const QList<bool> forced = forcedTwoPerRow(block.items);
  const bool flaggedItems = exam_block_rules::hasTrueFalseItems(block);
  const bool trueFalseBlock = exam_block_rules::isTrueFalseBlock(block);
  const bool besideLongPassage =
      block.passageOrDialogueText && block.passageOrDialogueText->size() > exam_block_rules::longPassageLength;
  QList<pdf::BoxPtr> rows;
  for (qsizetype i = 0; i < block.items.size(); ++i) {
    const ExamSubItem &item = block.items[i];
    if (hasHeader(item)) rows.append(sectionHeading(*item.sectionHeader, besideLongPassage, look));
    rows.append(ExamPdfTemplateEngine::_buildSubItemWidget(item, look.primary, look.blackAndWhite, forced[i],
                                                           flaggedItems, trueFalseBlock, look.scale, look.lineDelta,
                                                           int(i) + 1));
  }
  return pdf::padded(pdf::column(rows), {0, 2, 0, 0});
}

}  // namespace exam_block_elements
