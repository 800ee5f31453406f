// The three colours each exam design gives its answer-key pages: the banner colour (banner,
// headings, running header, numbers), the label colour (footer label, listening bar) and the
// marks colour (total-marks box). The ink-saving design also prints them in black and white.
#pragma once
#include <QColor>

#include "exam_pdf/exam_template_type.h"

struct ExamAnswerKeyColours {
  QColor banner;
  QColor label;
  QColor marks;
  bool blackAndWhite = false;

  static ExamAnswerKeyColours of(ExamTemplateType type);
};
