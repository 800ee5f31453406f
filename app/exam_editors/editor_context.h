// What one section editor works with: the generator page, the section it edits and the theme.
// Editors read the exam through it and change it only through edit(), one rebuild each.
#pragma once
#include <QPointer>
#include <functional>

#include "exam_document/exam_section_plan.h"
#include "exam_generator/editor_sections.h"

class AiExamGeneratorPageState;
class EditableExamState;

namespace exam_editors {

struct EditorContext {
  QPointer<AiExamGeneratorPageState> page;
  exam_generator::ExamEditorSection section;
  bool isDark = false;

  // The exam on the page; only valid while the page shows one (the factory checks).
  const EditableExamState &exam() const;
  // The question this section's card addresses for an editor of `kind`: the section's question
  // of that kind, else its first question; for an index without an entry, the paper's first
  // question of that kind.
  int question(ExamSectionKind kind) const;
  // One change of the exam's questions; nothing once the page has closed.
  void edit(const std::function<void(EditableExamState &)> &change) const;
  bool alive() const;
};

}  // namespace exam_editors
