// Draws one question block of an exam page: title bar with badge and marks, word bank,
// passage or dialogue, items with their options and answer lines, writing lines. Only the
// student's paper: no answer or model answer is ever printed here.
#pragma once
#include <QColor>

#include "exam_document/exam_question_block.h"
#include "platform/pdf/pdf_box.h"

class ExamQuestionRenderer {
 public:
  static pdf::BoxPtr buildQuestionWidget(const QColor &accent, bool roundBadge, bool blackAndWhite, bool juniorCard,
                                         const QColor &primary, const ExamQuestionBlock &block, double fontScale,
                                         const QColor &lightBackground);

  // One numbered item: a true/false statement with its answer box, or a prompt with its
  // hint, answer line and options. `scale` and `lineDelta` are the block's.
  static pdf::BoxPtr buildSubItemWidget(const ExamSubItem &item, const QColor &primary, bool blackAndWhite,
                                        bool forceTwoPerRow, bool blockHasTrueFalseItems, bool isTrueFalseBlock,
                                        double scale, double lineDelta, int itemNumber);

  // One option with its letter label ("b) goes"); an empty option draws nothing.
  static pdf::BoxPtr buildFormattedOptionRow(const QString &option, bool blackAndWhite, const QColor &primary,
                                             double scale, double lineDelta);
};
