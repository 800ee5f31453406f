#include "exam_pdf/exam_question_renderer.h"

#include <algorithm>

#include "exam_pdf/exam_block_elements.h"
#include "exam_pdf/exam_block_text_rules.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_translated.h"

namespace {

using exam_block_elements::BlockLook;

pdf::BoxPtr framed(pdf::BoxPtr content, const BlockLook &look) {
  pdf::ContainerStyle frame;
  frame.margin = pdf::Edges::symmetric(2, 0.8);
  if (look.juniorCard) {
    frame.padding = pdf::Edges::all(5);
    frame.border = pdf::Border::all({.width = 1, .color = look.accent});
    frame.fill = look.lightBackground;
    frame.radius = pdf::Corners::all(12);
  } else {
    frame.padding = pdf::Edges::symmetric(2, 1);
  }
  return pdf::container(std::move(content), frame);
}

}  // namespace

pdf::BoxPtr ExamQuestionRenderer::buildQuestionWidget(const QColor &accent, bool roundBadge, bool blackAndWhite,
                                                      bool juniorCard, const QColor &primary,
                                                      const ExamQuestionBlock &block, double fontScale,
                                                      const QColor &lightBackground) {
  BlockLook look;
  look.accent = accent;
  look.primary = primary;
  look.lightBackground = lightBackground;
  look.roundBadge = roundBadge;
  look.blackAndWhite = blackAndWhite;
  look.juniorCard = juniorCard;
  look.scale = exam_block_rules::blockScale(fontScale, block.fontScaleDelta);
  look.passageScale = exam_block_rules::blockScale(look.scale, block.passageFontScaleDelta);
  look.lineDelta = block.lineSpacingDelta;
  look.passageLineDelta = block.passageLineSpacingDelta;

  namespace elements = exam_block_elements;
  pdf::BoxPtr content = pdf::column({elements::titleElement(block, look), elements::wordBankElement(block, look),
                                     elements::passageElement(block, look), elements::itemsElement(block, look),
                                     elements::writingElement(block, look)});
  pdf::BoxPtr drawn = framed(content, look);
  if (block.offsetX == 0 && block.offsetY == 0) return drawn;
  return pdf::translated(drawn, block.offsetX, block.offsetY);
}
