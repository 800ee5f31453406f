// Which editor a section index leads to, for the exam's grade and level.
#pragma once

class EditableExamState;

namespace exam_generator {

enum class SectionEditorKind {
  header,
  listening,
  mcq,
  secondaryMultiSelectAndMcq,
  boxFill,
  comprehension,
  brackets,
  punctuation,
  reorder,
  paragraph,
  story,
  rewrite,
  dialogue,
  secondaryTranslation,
};

// Index 0 and any index the grade's list lacks lead to the header editor, except that at the
// advanced level index 7 is always the writing section, and that the fourth primary list sends
// an index outside it to the MCQ editor.
SectionEditorKind sectionEditorKind(const EditableExamState &exam, int idx);

}  // namespace exam_generator
