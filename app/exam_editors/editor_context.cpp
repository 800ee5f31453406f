#include "exam_editors/editor_context.h"

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/exam_edit_actions.h"

namespace exam_editors {

const EditableExamState &EditorContext::exam() const { return *page->exam(); }

bool EditorContext::alive() const { return page && page->isShown() && page->exam(); }

int EditorContext::question(ExamSectionKind kind) const {
  const ExamSectionPlan plan = exam().sectionPlan();
  if (const PlannedEditorSection *entry = plan.editorSection(section.idx)) return plan.questionOf(*entry, kind);
  return plan.firstQuestionOf(kind);
}

void EditorContext::edit(const std::function<void(EditableExamState &)> &change) const {
  if (alive()) exam_generator::editExam(*page, change);
}

}  // namespace exam_editors
