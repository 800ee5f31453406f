#include "exam_generator/section_editor_kind.h"

#include <QList>

#include "exam_document/editable_exam_state.h"

namespace exam_generator {

namespace {
using K = SectionEditorKind;

QList<K> kindsOf(const EditableExamState &exam) {
  const ExamGradeFamily family = exam.family();
  const bool secondary = family == ExamGradeFamily::secondaryPair || family == ExamGradeFamily::thirdSecondary;
  if (exam.isAdvancedLevel) {
    if (secondary) return {K::dialogue, K::mcq, K::rewrite, K::comprehension, K::story, K::secondaryTranslation, K::paragraph};
    return {K::dialogue, K::mcq, K::rewrite, K::comprehension, K::story, K::paragraph, K::paragraph};
  }
  switch (family) {
    case ExamGradeFamily::secondaryPair:
      return {K::secondaryMultiSelectAndMcq, K::comprehension, K::secondaryTranslation, K::story, K::rewrite, K::paragraph};
    case ExamGradeFamily::thirdSecondary:
      return {K::mcq, K::comprehension, K::mcq, K::mcq, K::story, K::paragraph};
    case ExamGradeFamily::thirdPreparatory:
      return {K::mcq, K::comprehension, K::story, K::rewrite, K::brackets, K::dialogue, K::paragraph};
    case ExamGradeFamily::preparatoryPair:
      return {K::listening, K::mcq, K::boxFill, K::comprehension, K::story, K::rewrite, K::dialogue, K::paragraph};
    case ExamGradeFamily::upperPrimary:
      return {K::listening, K::mcq, K::boxFill, K::comprehension, K::brackets, K::reorder, K::punctuation, K::paragraph};
    case ExamGradeFamily::other:
      return {K::listening, K::mcq, K::boxFill, K::comprehension, K::brackets, K::punctuation, K::paragraph};
  }
  return {};
}
}  // namespace

SectionEditorKind sectionEditorKind(const EditableExamState &exam, int idx) {
  if (idx == 0) return K::header;
  const QList<K> kinds = kindsOf(exam);
  if (idx > 0 && idx <= kinds.size()) return kinds.at(idx - 1);
  if (!exam.isAdvancedLevel && exam.family() == ExamGradeFamily::other) return K::mcq;
  return K::header;
}

}  // namespace exam_generator
