#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_form_content.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_paper_text_forms.h"
#include "curriculum_units/inline_bracket_prompt.h"

using exam_items::listOf;
using exam_items::textOf;

namespace paper_text {

namespace {

using Rule = TextLines::Rule;

// The passage, its two choice questions and four open questions numbered 3 to 6.
void writePassage(const QString &heading, const Json &passage, TextLines &out) {
  out.line(heading);
  out.line(textOf(passage, "passage"));
  out.blank();
  out.line(QStringLiteral("A) Choose the correct answer from a, b, c or d:"));
  qint64 n = 0;
  for (const Json &mcq : listOf(passage, "mcqs").mid(0, 2)) out.mcqBlock(++n, mcq);
  out.blank();
  out.line(QStringLiteral("B) Answer the following questions:"));
  out.numberedItems(listOf(passage, "open"), "q", 4, Rule::answer, 3);
}

void writeMcqs(const QList<Json> &mcqs, int count, TextLines &out) {
  qint64 n = 0;
  for (const Json &mcq : mcqs.mid(0, count)) out.mcqBlock(++n, mcq);
}

void writeTopic(const EditableExamState &s, const QString &title, int marks, TextLines &out) {
  out.line(questionHeading(title, marks));
  out.line(exam_forms::quotedPromptTitle(s));
  out.writingLines(s.writingLines);
}

}  // namespace

void writeThirdPreparatoryPaper(const EditableExamState &s, TextLines &out) {
  out.line(QStringLiteral("PART A: READING (15 MARKS)"));
  out.line(questionHeading(s.question(1).title, s.question(1).marks));
  writeMcqs(s.selectedMcqs, 5, out);

  out.blank();
  writePassage(questionHeading(s.question(2).title, s.question(2).marks), s.selectedComprehension, out);

  out.blank();
  out.line(questionHeading(s.question(3).title, s.question(3).marks));
  out.line(QStringLiteral("a) Choose the correct answer:"));
  qint64 n = 0;
  for (const Json &mcq : listOf(s.selectedStory, "mcqs").mid(0, 2)) {
    out.numbered(++n, textOf(mcq, "q"));
    out.line(digitOptionRow(textsOf(mcq, "options")));
  }
  out.blank();
  out.line(QStringLiteral("b) Answer the following questions:"));
  out.numberedItems(listOf(s.selectedStory, "open"), "q", 2, Rule::answer, 3);

  out.blank();
  out.line(QStringLiteral("PART B: WRITING (15 MARKS)"));
  // This grade's blueprint gives question 4, the rewrite question, its title in question(4).title.
  out.line(questionHeading(s.question(4).title, s.question(4).marks));
  out.numberedItems(s.selectedRewriteItems(), "raw", 3, Rule::answer);

  out.blank();
  out.line(questionHeading(s.question(5).title, s.question(5).marks));
  n = 0;
  for (const Json &item : s.selectedBracketItems.mid(0, 3))
    out.numbered(++n, formatInlineBracketPrompt(textOf(item, "raw")));

  out.blank();
  out.line(questionHeading(s.question(6).title, s.question(6).marks));
  out.line(textOf(s.selectedDialogue, "text"));

  out.blank();
  writeTopic(s, s.question(7).title, s.question(7).marks, out);
}

void writePreparatoryPairPaper(const EditableExamState &s, TextLines &out) {
  out.line(markedHeading(QStringLiteral("A. Listening"), s.question(1).marks, QStringLiteral(" Marks)")));
  out.line(s.question(1).title);
  // The second grade writes its listening answers; the first fills gaps in the questions.
  const Rule listeningRule = s.unit.gradeId == u"prep2" ? Rule::answer : Rule::none;
  out.numberedItems(s.listeningQuestions, "q", 3, listeningRule);

  out.blank();
  out.line(markedHeading(QStringLiteral("B. Reading & Story"),
                         s.question(2).marks + s.question(3).marks + s.question(4).marks + s.question(5).marks,
                         QStringLiteral(" Marks)")));
  out.line(questionHeading(s.question(2).title, s.question(2).marks));
  writeMcqs(s.selectedMcqs, 4, out);

  out.blank();
  out.line(questionHeading(s.question(3).title, s.question(3).marks));
  out.line(wordBoxLine(s.selectedBoxFill));
  out.line(textOf(s.selectedBoxFill, "text"));

  out.blank();
  writePassage(questionHeading(s.q4PassageTitle, s.question(4).marks), s.selectedComprehension, out);

  out.blank();
  // The story questions travel in the punctuation list in this family.
  out.line(questionHeading(s.question(5).title, s.question(5).marks));
  out.numberedItems(s.selectedPunctuationItems, "raw", 3, Rule::answer);

  out.blank();
  out.line(markedHeading(QStringLiteral("C. Writing"), s.question(6).marks + s.question(7).marks + s.question(8).marks,
                         QStringLiteral(" Marks)")));
  out.line(questionHeading(s.question(6).title, s.question(6).marks));
  out.numberedItems(s.selectedRewriteItems(), "raw", 4, Rule::answer);

  out.blank();
  out.line(questionHeading(s.question(7).title, s.question(7).marks));
  out.line(textOf(s.selectedDialogue, "text"));

  out.blank();
  writeTopic(s, s.question(8).title, s.question(8).marks, out);
}

}  // namespace paper_text
