// A question section as the exam holds it now: the prompt of every chosen item, read-only, and
// the section's swap. Its host builds it again after each change of the exam.
#pragma once
#include <QFrame>
#include <QPointer>
#include <QStringList>

#include "exam_generator/editor_sections.h"
#include "exam_generator/section_editor_kind.h"

class EditableExamState;

namespace exam_generator {

// The prompts of the section's chosen items in paper order; empty texts are left out.
QStringList sectionItemPrompts(const EditableExamState &exam, SectionEditorKind kind);

class SectionItemsCard : public QFrame {
  Q_OBJECT
 public:
  SectionItemsCard(AiExamGeneratorPageState &page, const ExamEditorSection &section, bool isDark, QWidget *parent);

 private:
  QPointer<AiExamGeneratorPageState> page_;
};

}  // namespace exam_generator
