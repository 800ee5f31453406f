#include "exam_generator/section_editor_kind.h"

#include "exam_document/editable_exam_state.h"

namespace exam_generator {

SectionEditorKind sectionEditorKind(const EditableExamState &exam, int idx) {
  if (idx == 0) return SectionEditorKind::header;
  const ExamSectionPlan plan = exam.sectionPlan();
  if (const PlannedEditorSection *section = plan.editorSection(idx)) return section->editor;
  return plan.unlistedEditor;
}

}  // namespace exam_generator
