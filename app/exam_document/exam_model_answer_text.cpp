#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_answer_key_forms.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_paper_text_header.h"

using paper_text::TextLines;

namespace {

void writeKeyHeader(const EditableExamState &s, TextLines &out) {
  out.line(paper_text::separator());
  out.line(QStringLiteral("OFFICIAL MODEL ANSWER & MARKING SCHEME (2026/2027)"));
  for (const QString &fact : paper_text::headerFacts(s)) out.line(fact);
  out.line(paper_text::separator());
  out.blank();
}

void writeKeyBody(const EditableExamState &s, TextLines &out) {
  if (s.isAdvancedLevel) return answer_key::writeAdvancedKey(s, out);
  switch (s.family()) {
    case ExamGradeFamily::secondaryPair:
      return answer_key::writeSecondaryPairKey(s, out);
    case ExamGradeFamily::thirdSecondary:
      return answer_key::writeThirdSecondaryKey(s, out);
    case ExamGradeFamily::thirdPreparatory:
      return answer_key::writeThirdPreparatoryKey(s, out);
    case ExamGradeFamily::preparatoryPair:
      return answer_key::writePreparatoryPairKey(s, out);
    case ExamGradeFamily::upperPrimary:
      return answer_key::writePrimaryKey(s, true, out);
    case ExamGradeFamily::other:
      return answer_key::writePrimaryKey(s, false, out);
  }
}

}  // namespace

QString EditableExamState::generateModelAnswerText() const {
  TextLines out;
  writeKeyHeader(*this, out);
  writeKeyBody(*this, out);
  // The model writing closes every key, under the writing question's heading.
  out.line(exam_items::textOf(selectedParagraph, "sample"));
  return out.text();
}
