// Which editor a section index leads to, for the exam's grade and level, as the exam's section
// plan says.
#pragma once
#include "exam_document/exam_section_plan.h"

class EditableExamState;

namespace exam_generator {

using SectionEditorKind = ::SectionEditorKind;

// Index 0 leads to the header editor; an index the plan has no entry for leads to the plan's
// editor for unlisted indexes (the header editor, or the MCQ editor of the fourth primary list).
SectionEditorKind sectionEditorKind(const EditableExamState &exam, int idx);

}  // namespace exam_generator
