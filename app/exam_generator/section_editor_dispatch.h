// The editor of one section of the exam being edited, for its grade and level.
#pragma once

class QWidget;
class AiExamGeneratorPageState;

namespace exam_generator {
// The header editor refreshes itself; a question section's card is built again by its host
// after each change of the exam.
QWidget *buildEditorForSection(AiExamGeneratorPageState &page, bool isDark, int idx, QWidget *parent);
QWidget *buildSelectedSectionEditor(AiExamGeneratorPageState &page, bool isDark, QWidget *parent);
}  // namespace exam_generator
