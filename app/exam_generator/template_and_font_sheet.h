// The sheet in which the teacher picks the exam's design and its font scale and line spacing
// while the preview follows.
#pragma once

class QWidget;
class AiExamGeneratorPageState;

namespace exam_generator {
void _openTemplateAndFontModal(AiExamGeneratorPageState &page, QWidget *host);
}  // namespace exam_generator
