#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_form_content.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_paper_text_forms.h"
#include "curriculum/units/inline_bracket_prompt.h"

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
  out.line(questionHeading(s.q1Title, s.q1Marks));
  writeMcqs(s.selectedMcqs, 5, out);

  out.blank();
  writePassage(questionHeading(s.q2Title, s.q2Marks), s.selectedComprehension, out);

  out.blank();
  out.line(questionHeading(s.q3Title, s.q3Marks));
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
  // This grade's blueprint gives question 4, the rewrite question, its title in q4Title.
  out.line(questionHeading(s.q4Title, s.q4Marks));
  out.numberedItems(s.selectedRewriteItems(), "raw", 3, Rule::answer);

  out.blank();
  out.line(questionHeading(s.q5Title, s.q5Marks));
  n = 0;
  for (const Json &item : s.selectedBracketItems.mid(0, 3))
    out.numbered(++n, formatInlineBracketPrompt(textOf(item, "raw")));

  out.blank();
  out.line(questionHeading(s.q6Title, s.q6Marks));
  out.line(textOf(s.selectedDialogue, "text"));

  out.blank();
  writeTopic(s, s.q7Title, s.q7Marks, out);
}

void writePreparatoryPairPaper(const EditableExamState &s, TextLines &out) {
  out.line(markedHeading(QStringLiteral("A. Listening"), s.q1Marks, QStringLiteral(" Marks)")));
  out.line(s.q1Title);
  // The second grade writes its listening answers; the first fills gaps in the questions.
  const Rule listeningRule = s.unit.gradeId == u"prep2" ? Rule::answer : Rule::none;
  out.numberedItems(s.listeningQuestions, "q", 3, listeningRule);

  out.blank();
  out.line(markedHeading(QStringLiteral("B. Reading & Story"), s.q2Marks + s.q3Marks + s.q4Marks + s.q5Marks,
                         QStringLiteral(" Marks)")));
  out.line(questionHeading(s.q2Title, s.q2Marks));
  writeMcqs(s.selectedMcqs, 4, out);

  out.blank();
  out.line(questionHeading(s.q3Title, s.q3Marks));
  out.line(wordBoxLine(s.selectedBoxFill));
  out.line(textOf(s.selectedBoxFill, "text"));

  out.blank();
  writePassage(questionHeading(s.q4PassageTitle, s.q4Marks), s.selectedComprehension, out);

  out.blank();
  // The story questions travel in the punctuation list in this family.
  out.line(questionHeading(s.q5Title, s.q5Marks));
  out.numberedItems(s.selectedPunctuationItems, "raw", 3, Rule::answer);

  out.blank();
  out.line(markedHeading(QStringLiteral("C. Writing"), s.q6Marks + s.q7Marks + s.q8Marks, QStringLiteral(" Marks)")));
  out.line(questionHeading(s.q6Title, s.q6Marks));
  out.numberedItems(s.selectedRewriteItems(), "raw", 4, Rule::answer);

  out.blank();
  out.line(questionHeading(s.q7Title, s.q7Marks));
  out.line(textOf(s.selectedDialogue, "text"));

  out.blank();
  writeTopic(s, s.q8Title, s.q8Marks, out);
}

}  // namespace paper_text
