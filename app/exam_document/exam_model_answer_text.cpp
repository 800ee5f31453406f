#include "exam_document/editable_exam_state.h"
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

}  // namespace

QString EditableExamState::generateModelAnswerText() const {
  TextLines out;
  writeKeyHeader(*this, out);
  sectionPlan().writeKey(*this, out);
  // The model writing closes every key, under the writing question's heading.
  out.line(exam_items::textOf(selectedParagraph, "sample"));
  return out.text();
}
