#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_answer_key_forms.h"
#include "exam_document/exam_answer_key_rules.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_printed_items.h"

using exam_items::listOf;
using exam_items::textOf;
using paper_text::markedHeading;

namespace answer_key {

namespace {

bool isSecondaryAnswerKeyGrade(const QString &gradeId) {
  const ExamGradeFamily f = examGradeFamily(gradeId);
  return f == ExamGradeFamily::secondaryPair || f == ExamGradeFamily::thirdSecondary;
}

// The literature question prints a quotation to comment on as item 1 and then the story
// block's first two questions, so their answers are items 2 and 3; the quotation and the
// poetry item that may follow are answered freely and have no fixed answer.
void writeLiteratureAnswers(const EditableExamState &s, TextLines &out) {
  writeOpenAnswers(listOf(s.selectedStory, "open").mid(0, 2), out, 2);
}

}  // namespace

void writeAdvancedKey(const EditableExamState &s, TextLines &out) {
  out.line(markedHeading(s.question(1).title, s.question(1).marks, QStringLiteral(" Marks)")));
  qint64 n = 0;
  for (const QString &answer : paper_text::textsOf(s.selectedDialogue, "answers"))
    out.line(QString::number(++n) + QStringLiteral(") ") + answer);

  out.blank();
  out.line(markedHeading(s.question(2).title, s.question(2).marks, QStringLiteral(" Marks - 1M each)")));
  writeChoiceLines(s.selectedMcqs.mid(0, 10), out);

  out.blank();
  out.line(markedHeading(s.question(3).title, s.question(3).marks, QStringLiteral(" Marks - 1M each)")));
  writeOpenAnswers(s.selectedRewriteItems().mid(0, 5), out);

  out.blank();
  out.line(markedHeading(s.question(4).title, s.question(4).marks, QStringLiteral(" Marks)")));
  const QList<Json> passageChoices = listOf(s.selectedComprehension, "mcqs").mid(0, 3);
  writeChoiceLines(passageChoices, out);
  writeOpenAnswers(listOf(s.selectedComprehension, "open").mid(0, 3), out, passageChoices.size() + 1);

  out.blank();
  out.line(markedHeading(s.question(5).title, s.question(5).marks, QStringLiteral(" Marks)")));
  writeLiteratureAnswers(s, out);

  out.blank();
  out.line(markedHeading(s.question(6).title, s.question(6).marks, QStringLiteral(" Marks)")));
  if (!isSecondaryAnswerKeyGrade(s.unit.gradeId)) return;
  // The translation question prints one sentence each way, selected or built in; answer those.
  writeOpenAnswers({exam_printed::advancedTranslationA(s), exam_printed::advancedTranslationB(s)}, out);
  out.blank();
  out.line(markedHeading(s.question(7).title, s.question(7).marks, QStringLiteral(" Marks)")));
}

}  // namespace answer_key
