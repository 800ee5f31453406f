#include "exam_generator/editor_sections.h"

#include <QWidget>

namespace exam_generator {
QList<ExamEditorSection> _getEditorSections(const AiExamGeneratorPageState &) { return {{0, QStringLiteral("الهيدر"), {}}}; }
QWidget *_buildFocusedBottomEditorPane(AiExamGeneratorPageState &, bool, QWidget *parent) { return new QWidget(parent); }
}  // namespace exam_generator
