#include "exam_document/editable_exam_state.h"

ExamDocumentContent EditableExamState::toExamDocumentContent(bool, const std::optional<QString> &) {
  ExamDocumentContent content;
  content.header.unitTitle = unitTitle;
  content.header.teacherName = teacherName;
  content.header.totalMarks = totalMarks;
  content.modelAnswerText = generateModelAnswerText();
  content.fontScale = fontScale;
  content.pageCount = 1;
  return content;
}
