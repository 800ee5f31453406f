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
  out.line(markedHeading(QStringLiteral("A. Listening / Objective Verification"), s.question(1).marks,
                         QStringLiteral(" Marks)")));
  out.line(questionHeading(s.question(1).title, s.question(1).marks));
  qint64 n = 0;
  for (const Json &q : s.listeningQuestions) out.numbered(++n, textOf(q, "q") + QStringLiteral("   (   )"));

  out.blank();
  out.line(markedHeading(QStringLiteral("B. Reading"), s.question(2).marks + s.question(3).marks + s.question(4).marks,
                         QStringLiteral(" Marks)")));
  out.line(questionHeading(s.question(2).title, s.question(2).marks));
  n = 0;
  for (const Json &mcq : s.selectedMcqs)
    out.mcqBlock(++n, mcq, has(mcq, "tag") ? u' ' + textOf(mcq, "tag") : QString());

  out.blank();
  out.line(questionHeading(s.question(3).title, s.question(3).marks));
  out.line(wordBoxLine(s.selectedBoxFill));
  out.line(textOf(s.selectedBoxFill, "text"));

  out.blank();
  out.line(questionHeading(s.q4PassageTitle, s.question(4).marks));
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
                         s.question(5).marks + s.question(6).marks + s.question(7).marks + s.question(8).marks,
                         QStringLiteral(" Marks)")));
  out.line(questionHeading(s.question(5).title, s.question(5).marks));
  out.numberedItems(s.selectedBracketItems, "raw", 2, Rule::answer);
  out.blank();
  out.line(questionHeading(s.question(6).title, s.question(6).marks));
  out.numberedItems(s.selectedReorderItems, "raw", 2, Rule::open);
  out.blank();
  out.line(questionHeading(s.question(7).title, s.question(7).marks));
  out.numberedItems(s.selectedPunctuationItems, "raw", 2, Rule::open);
  out.blank();
  writeTopic(s, s.question(8).title, s.question(8).marks, s.unit.gradeId == u"p6" ? 2 : 3, out);
}

void writeBasicPart(const EditableExamState &s, TextLines &out) {
  out.line(markedHeading(QStringLiteral("C. Structure & Writing"),
                         s.question(5).marks + s.question(6).marks + s.question(7).marks, QStringLiteral(" Marks)")));
  out.line(questionHeading(s.question(5).title, s.question(5).marks));
  qint64 n = 0;
  for (const Json &item : s.selectedBracketItems) {
    const QString tag = textOf(item, "tag");
    out.numbered(++n, textOf(item, "raw") + (tag.isEmpty() ? QString() : u' ' + tag));
    out.answerLine();
  }
  out.blank();
  out.line(questionHeading(s.question(6).title, s.question(6).marks));
  out.numberedItems(s.selectedPunctuationItems, "raw", s.selectedPunctuationItems.size(), Rule::open);
  out.blank();
  writeTopic(s, s.question(7).title, s.question(7).marks, 3, out);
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
