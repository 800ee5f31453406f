// The editable sections of the exam being edited, the tab strip over the focused section's
// editor, and the actions of the guided questions step.
#pragma once
#include <QColor>
#include <QList>
#include <QString>

class QWidget;
class AiExamGeneratorPageState;

namespace exam_generator {
struct ExamEditorSection {
  int idx = 0;  // 0 is the header and data section
  QString label;
  QColor color;
};

QList<ExamEditorSection> _getEditorSections(const AiExamGeneratorPageState &page);
// The pane refreshes itself whenever the page state changes.
QWidget *_buildFocusedBottomEditorPane(AiExamGeneratorPageState &page, bool isDark, QWidget *parent);
}  // namespace exam_generator
