// The elements one question block is made of, built from the template's colours and flags
// and the block's own scale and spacing. Every element stretches to the block's width.
#pragma once
#include <QColor>
#include <QList>
#include <QString>

#include "exam_document/exam_question_block.h"
#include "platform/pdf/pdf_box.h"
#include "platform/pdf/pdf_text.h"

namespace exam_block_elements {

struct BlockLook {
  QColor accent, primary, lightBackground;
  bool roundBadge = false, blackAndWhite = false, juniorCard = false;
  double scale = 1;         // block scale
  double passageScale = 1;  // passage and dialogue text
  double lineDelta = 0;
  double passageLineDelta = 0;

  // Primary colour, or black on a black-and-white page.
  QColor ink() const { return blackAndWhite ? QColor(Qt::black) : primary; }
  // Fill of bars and boxes: white on a black-and-white page.
  QColor softFill() const { return blackAndWhite ? QColor(Qt::white) : lightBackground; }
};

// Text in the exam fonts, left to right unless the options say otherwise.
std::shared_ptr<pdf::RichText> examText(const QString &text, double size, const QColor &color, bool bold,
                                        pdf::ParagraphOptions options = {.direction = pdf::TextDirection::leftToRight});

// A colour at a fraction of its opacity.
QColor faded(const QColor &color, double opacity);

// Each returns nullptr when the block has nothing of that kind.
pdf::BoxPtr titleElement(const ExamQuestionBlock &block, const BlockLook &look);
pdf::BoxPtr wordBankElement(const ExamQuestionBlock &block, const BlockLook &look);
pdf::BoxPtr passageElement(const ExamQuestionBlock &block, const BlockLook &look);
pdf::BoxPtr itemsElement(const ExamQuestionBlock &block, const BlockLook &look);
pdf::BoxPtr writingElement(const ExamQuestionBlock &block, const BlockLook &look);

}  // namespace exam_block_elements
