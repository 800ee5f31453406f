// Draws one question block of an exam page: title bar with badge and marks, word bank,
// passage or dialogue, items with their options and answer lines, writing lines.
#pragma once
#include <QColor>

#include "exam_pdf/exam_question_block.h"
#include "platform/pdf/pdf_box.h"

class ExamQuestionRenderer {
 public:
  static pdf::BoxPtr _buildQuestionWidget(const QColor &accent, bool roundBadge, bool blackAndWhite, bool juniorCard,
                                          const QColor &primary, const ExamQuestionBlock &block, double fontScale,
                                          const QColor &lightBackground);
};
