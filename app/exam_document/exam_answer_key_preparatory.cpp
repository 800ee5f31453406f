#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_answer_key_forms.h"
#include "exam_document/exam_answer_key_rules.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_printed_items.h"

using exam_items::listOf;
using paper_text::markedHeading;

namespace answer_key {

namespace {

const QString kEach = QStringLiteral(" Marks - 1M each)");

// The passage's two choice questions as sub-items 1.1 and 1.2.
void writePassageChoices(const EditableExamState &s, TextLines &out) {
  qint64 n = 0;
  for (const Json &mcq : listOf(s.selectedComprehension, "mcqs").mid(0, 2)) {
    const ChoiceAnswer answer = choiceAnswer(mcq);
    out.line(QStringLiteral("1.") + QString::number(++n) + QStringLiteral(" (") + answer.letter + QStringLiteral(") ") +
             answer.text);
  }
}

}  // namespace

void writeThirdPreparatoryKey(const EditableExamState &s, TextLines &out) {
  out.line(QStringLiteral("PART A: READING (15 MARKS)"));
  out.line(markedHeading(s.question(1).title, s.question(1).marks, kEach));
  writeChoiceLines(s.selectedMcqs.mid(0, 5), out);

  out.blank();
  out.line(markedHeading(s.question(2).title, s.question(2).marks, QStringLiteral(" Marks)")));
  out.line(QStringLiteral("A) MCQs (2 Marks - 1M each):"));
  writePassageChoices(s, out);
  out.line(QStringLiteral("B) Open-Ended Questions (4 Marks - 1M each):"));
  // The paper tops the passage's questions up to four with its own fallback questions.
  writeOpenAnswers(exam_printed::prep3PassageQuestions(s), out, 3);

  out.blank();
  out.line(markedHeading(s.question(3).title, s.question(3).marks, QStringLiteral(" Marks)")));
  out.line(QStringLiteral("a) MCQs (2 Marks - 1M each):"));
  qint64 n = 0;
  for (const Json &mcq : listOf(s.selectedStory, "mcqs").mid(0, 2)) out.numbered(++n, choiceAnswer(mcq).text);
  out.line(QStringLiteral("b) Open-Ended Questions (2 Marks - 1M each):"));
  writeOpenAnswers(listOf(s.selectedStory, "open").mid(0, 2), out, 3);

  out.blank();
  out.line(QStringLiteral("PART B: WRITING (15 MARKS)"));
  out.line(markedHeading(s.question(4).title, s.question(4).marks, kEach));
  writeOpenAnswers(s.selectedRewriteItems().mid(0, 3), out);

  out.blank();
  out.line(markedHeading(s.question(5).title, s.question(5).marks, kEach));
  writeOpenAnswers(s.selectedBracketItems.mid(0, 3), out);

  out.blank();
  out.line(markedHeading(s.question(6).title, s.question(6).marks, kEach));
  writeGapAnswers(s.selectedDialogue, out);

  out.blank();
  out.line(markedHeading(s.question(7).title, s.question(7).marks, QStringLiteral(" Marks)")));
  out.line(QStringLiteral("(Grading: 1 Ideas + 1 Vocab + 1 Grammar + 1 Spelling + 1 Punctuation)"));
  out.line(QStringLiteral("Sample Model Writing:"));
}

void writePreparatoryPairKey(const EditableExamState &s, TextLines &out) {
  out.line(QStringLiteral("PART A: LISTENING (3 MARKS)"));
  out.line(markedHeading(s.question(1).title, s.question(1).marks, QStringLiteral(" Marks - 1M each):")));
  writeOpenAnswers(s.listeningQuestions.mid(0, 3), out);

  out.blank();
  out.line(QStringLiteral("PART B: READING & STORY (16 MARKS)"));
  out.line(markedHeading(s.question(2).title, s.question(2).marks, kEach));
  writeChoiceLines(s.selectedMcqs.mid(0, 4), out);

  out.blank();
  out.line(markedHeading(s.question(3).title, s.question(3).marks, kEach));
  writeGapAnswers(s.selectedBoxFill, out);

  out.blank();
  out.line(markedHeading(s.q4PassageTitle, s.question(4).marks, QStringLiteral(" Marks)")));
  out.line(QStringLiteral("A) MCQs (1 Mark - 0.5M each):"));
  writePassageChoices(s, out);
  out.line(QStringLiteral("B) Open Questions (4 Marks - 1M each):"));
  // The paper tops the passage's questions up to four with the fallback questions.
  writeOpenAnswers(exam_printed::prepPairPassageQuestions(s), out, 3);

  out.blank();
  out.line(QStringLiteral("5. Story (") + s.assignedStoryName() + QStringLiteral(") (3 Marks - 1M each):"));
  writeCorrectedAnswers(s.selectedPunctuationItems.mid(0, 3), out);

  out.blank();
  out.line(QStringLiteral("PART C: WRITING (11 MARKS)"));
  out.line(markedHeading(s.question(6).title, s.question(6).marks, kEach));
  writeOpenAnswers(s.selectedRewriteItems().mid(0, 4), out);

  out.blank();
  out.line(markedHeading(s.question(7).title, s.question(7).marks, kEach));
  writeGapAnswers(s.selectedDialogue, out);

  out.blank();
  const QString words = s.unit.gradeId == u"prep1" ? QStringLiteral("90") : QStringLiteral("100");
  out.line(markedHeading(s.question(8).title, s.question(8).marks,
                         QStringLiteral(" Marks - ") + words + QStringLiteral(" words)")));
  out.line(QStringLiteral("(Grading: 1 Ideas + 1 Vocab/Spelling + 1 Punctuation + 1 Grammar)"));
  out.line(QStringLiteral("Sample Model Writing:"));
}

}  // namespace answer_key
