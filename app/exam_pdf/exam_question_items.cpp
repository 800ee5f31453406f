// The numbered items of a block, with the section headings that split them.
#include "exam_pdf/exam_block_text_rules.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "exam_pdf/exam_block_elements.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_flex.h"

namespace exam_block_elements {

namespace {

pdf::BoxPtr sectionHeading(const QString &header, bool besideLongPassage, const BlockLook &look) {
  auto heading = examText(header, (besideLongPassage ? 13.4 : 14) * look.scale, look.ink(), true);
  return pdf::padded(heading, besideLongPassage ? pdf::Edges{4, 2, 4, 1} : pdf::Edges{4, 3, 4, 1.5});
}

}  // namespace

pdf::BoxPtr itemsElement(const ExamQuestionBlock &block, const BlockLook &look) {
  if (block.items.isEmpty()) return nullptr;
  const QList<bool> forced = exam_block_rules::forcedTwoPerRow(block.items);
  const bool flaggedItems = exam_block_rules::hasTrueFalseItems(block);
  const bool trueFalseBlock = exam_block_rules::isTrueFalseBlock(block);
  const bool besideLongPassage =
      block.passageOrDialogueText && block.passageOrDialogueText->size() > exam_block_rules::longPassageLength;
  QList<pdf::BoxPtr> rows;
  for (qsizetype i = 0; i < block.items.size(); ++i) {
    const ExamSubItem &item = block.items[i];
    if (exam_block_rules::startsSection(item))
      rows.append(sectionHeading(*item.sectionHeader, besideLongPassage, look));
    rows.append(ExamPdfTemplateEngine::buildSubItemWidget(item, look.primary, look.blackAndWhite, forced[i],
                                                          flaggedItems, trueFalseBlock, look.scale, look.lineDelta,
                                                          int(i) + 1));
  }
  return pdf::padded(pdf::column(rows), {0, 2, 0, 0});
}

}  // namespace exam_block_elements
