#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_form_content.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_paper_text_forms.h"

using exam_items::has;
using exam_items::listOf;
using exam_items::textOf;

namespace paper_text {

namespace {

using Rule = TextLines::Rule;

void writeTopic(const EditableExamState &s, const QString &title, int marks, int guidingCount, TextLines &out) {
  out.line(questionHeading(title, marks));
  out.line(exam_forms::quotedPromptTitle(s));
  out.line(QStringLiteral("Guiding elements: ") +
           textsOf(s.selectedParagraph, "guiding").mid(0, guidingCount).join(QStringLiteral(" - ")));
  out.writingLines(s.writingLines);
}

void writeListeningAndReading(const EditableExamState &s, TextLines &out) {
  out.line(
      markedHeading(QStringLiteral("A. Listening / Objective Verification"), s.q1Marks, QStringLiteral(" Marks)")));
  out.line(questionHeading(s.q1Title, s.q1Marks));
  qint64 n = 0;
  for (const Json &q : s.listeningQuestions) out.numbered(++n, textOf(q, "q") + QStringLiteral("   (   )"));

  out.blank();
  out.line(markedHeading(QStringLiteral("B. Reading"), s.q2Marks + s.q3Marks + s.q4Marks, QStringLiteral(" Marks)")));
  out.line(questionHeading(s.q2Title, s.q2Marks));
  n = 0;
  for (const Json &mcq : s.selectedMcqs)
    out.mcqBlock(++n, mcq, has(mcq, "tag") ? u' ' + textOf(mcq, "tag") : QString());

  out.blank();
  out.line(questionHeading(s.q3Title, s.q3Marks));
  out.line(wordBoxLine(s.selectedBoxFill));
  out.line(textOf(s.selectedBoxFill, "text"));

  out.blank();
  out.line(questionHeading(s.q4PassageTitle, s.q4Marks));
  out.line(textOf(s.selectedComprehension, "passage"));
  out.blank();
  out.line(QStringLiteral("A) Choose the correct answer from a, b, c or d:"));
  n = 0;
  for (const Json &mcq : listOf(s.selectedComprehension, "mcqs")) out.mcqBlock(++n, mcq);
  out.line(QStringLiteral("B) Answer the following questions:"));
  out.numberedItems(listOf(s.selectedComprehension, "open"), "q", 2, Rule::answer, 3);
  out.blank();
}

void writeUpperPrimaryPart(const EditableExamState &s, TextLines &out) {
  out.line(markedHeading(QStringLiteral("C. Structure, Reorder, Punctuation & Writing"),
                         s.q5Marks + s.q6Marks + s.q7Marks + s.q8Marks, QStringLiteral(" Marks)")));
  out.line(questionHeading(s.q5Title, s.q5Marks));
  out.numberedItems(s.selectedBracketItems, "raw", 2, Rule::answer);
  out.blank();
  out.line(questionHeading(s.q6Title, s.q6Marks));
  out.numberedItems(s.selectedReorderItems, "raw", 2, Rule::open);
  out.blank();
  out.line(questionHeading(s.q7Title, s.q7Marks));
  out.numberedItems(s.selectedPunctuationItems, "raw", 2, Rule::open);
  out.blank();
  writeTopic(s, s.q8Title, s.q8Marks, s.unit.gradeId == u"p6" ? 2 : 3, out);
}

void writeBasicPart(const EditableExamState &s, TextLines &out) {
  out.line(markedHeading(QStringLiteral("C. Structure & Writing"), s.q5Marks + s.q6Marks + s.q7Marks,
                         QStringLiteral(" Marks)")));
  out.line(questionHeading(s.q5Title, s.q5Marks));
  qint64 n = 0;
  for (const Json &item : s.selectedBracketItems) {
    const QString tag = textOf(item, "tag");
    out.numbered(++n, textOf(item, "raw") + (tag.isEmpty() ? QString() : u' ' + tag));
    out.answerLine();
  }
  out.blank();
  out.line(questionHeading(s.q6Title, s.q6Marks));
  out.numberedItems(s.selectedPunctuationItems, "raw", s.selectedPunctuationItems.size(), Rule::open);
  out.blank();
  writeTopic(s, s.q7Title, s.q7Marks, 3, out);
}

}  // namespace

void writeGeneralPaper(const EditableExamState &s, bool upperPrimary, TextLines &out) {
  writeListeningAndReading(s, out);
  if (upperPrimary)
    writeUpperPrimaryPart(s, out);
  else
    writeBasicPart(s, out);
}

}  // namespace paper_text
