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

const QString kMarks = QStringLiteral(" Marks)");

// The fourth grade's paper asks six choice questions, the fifth and sixth grades' four.
int printedChoiceCount(bool upperPrimary) { return upperPrimary ? 4 : 6; }

void writeReadingPart(const EditableExamState &s, bool upperPrimary, TextLines &out) {
  out.line(markedHeading(QStringLiteral("PART 1: OBJECTIVE & READING COMPREHENSION"),
                         s.question(1).marks + s.question(2).marks + s.question(3).marks + s.question(4).marks,
                         QStringLiteral(" MARKS)")));
  out.line(markedHeading(s.question(1).title, s.question(1).marks, kMarks));
  qint64 n = 0;
  for (const Json &q : s.listeningQuestions.mid(0, 4))
    out.line(QString::number(++n) + QStringLiteral(". [ ") + textOf(q, "ans") + QStringLiteral(" ]"));

  out.blank();
  out.line(markedHeading(s.question(2).title, s.question(2).marks, kMarks));
  writeChoiceLines(s.selectedMcqs.mid(0, printedChoiceCount(upperPrimary)), out);

  out.blank();
  out.line(markedHeading(s.question(3).title, s.question(3).marks, kMarks));
  writeGapAnswers(s.selectedBoxFill, out);

  out.blank();
  out.line(markedHeading(QStringLiteral("4. Reading Comprehension"), s.question(4).marks, kMarks));
  n = 0;
  for (const Json &mcq : listOf(s.selectedComprehension, "mcqs").mid(0, 2))
    out.line(choiceLine(QStringLiteral("A") + QString::number(++n), mcq));
  n = 0;
  for (const Json &q : exam_printed::primaryPassageQuestions(s))
    out.line(QStringLiteral("B") + QString::number(++n) + QStringLiteral(". ") + textOf(q, "ans"));
  out.blank();
}

}  // namespace

void writePrimaryKey(const EditableExamState &s, bool upperPrimary, TextLines &out) {
  writeReadingPart(s, upperPrimary, out);
  if (upperPrimary) {
    out.line(markedHeading(QStringLiteral("PART 2: STRUCTURE, REORDER, PUNCTUATION & WRITING"),
                           s.question(5).marks + s.question(6).marks + s.question(7).marks + s.question(8).marks,
                           QStringLiteral(" MARKS)")));
    out.line(markedHeading(s.question(5).title, s.question(5).marks, kMarks));
    writeOpenAnswers(s.selectedBracketItems.mid(0, 2), out);
    out.blank();
    out.line(markedHeading(s.question(6).title, s.question(6).marks, kMarks));
    writeOpenAnswers(s.selectedReorderItems.mid(0, 2), out);
    out.blank();
    out.line(markedHeading(s.question(7).title, s.question(7).marks, kMarks));
    writeCorrectedAnswers(s.selectedPunctuationItems.mid(0, 2), out);
    out.blank();
    out.line(markedHeading(s.question(8).title, s.question(8).marks, kMarks));
  } else {
    out.line(markedHeading(QStringLiteral("PART 2: STRUCTURE, PUNCTUATION & WRITING"),
                           s.question(5).marks + s.question(6).marks + s.question(7).marks, QStringLiteral(" MARKS)")));
    out.line(markedHeading(s.question(5).title, s.question(5).marks, kMarks));
    writeOpenAnswers(s.selectedBracketItems.mid(0, 4), out);
    out.blank();
    out.line(markedHeading(s.question(6).title, s.question(6).marks, kMarks));
    writeCorrectedAnswers(s.selectedPunctuationItems.mid(0, 2), out);
    out.blank();
    out.line(markedHeading(s.question(7).title, s.question(7).marks, kMarks));
  }
  out.line(QStringLiteral("Sample Model Writing:"));
}

}  // namespace answer_key
