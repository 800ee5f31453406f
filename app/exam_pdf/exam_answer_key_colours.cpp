#include "exam_pdf/exam_answer_key_colours.h"

#include <array>

ExamAnswerKeyColours ExamAnswerKeyColours::of(ExamTemplateType type) {
  // Rows in template order.
  static const std::array<ExamAnswerKeyColours, 5> rows = {{
      {QColor::fromRgb(0x1B365D), QColor::fromRgb(0x8C6D1F), QColor::fromRgb(0x10B981), false},
      {QColor::fromRgb(0x0F172A), QColor::fromRgb(0x0284C7), QColor::fromRgb(0x059669), false},
      {QColor::fromRgb(0x581C87), QColor::fromRgb(0x9333EA), QColor::fromRgb(0xD97706), false},
      {QColor::fromRgb(0x111827), QColor::fromRgb(0x374151), QColor::fromRgb(0x111827), true},
      {QColor::fromRgb(0xC2410C), QColor::fromRgb(0xEA580C), QColor::fromRgb(0x059669), false},
  }};
  return rows[static_cast<size_t>(ExamTemplateTypes::position(type))];
}
