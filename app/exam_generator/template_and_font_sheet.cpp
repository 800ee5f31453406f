#include "exam_generator/template_and_font_sheet.h"

namespace exam_generator {
void _openTemplateAndFontModal(AiExamGeneratorPageState &, QWidget *) {}
}  // namespace exam_generator
