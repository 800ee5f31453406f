#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_form_content.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_paper_text_filters.h"
#include "exam_document/exam_paper_text_forms.h"
#include "exam_document/exam_printed_items.h"

using exam_items::listOf;
using exam_items::textOf;

namespace paper_text {

void writeSecondaryPairPaper(const EditableExamState &s, TextLines &out) {
  using Rule = TextLines::Rule;
  out.line(markedHeading(QStringLiteral("A. VOCABULARY & STRUCTURE"), s.question(1).marks + s.question(2).marks,
                         QStringLiteral(" Marks)")));
  out.line(questionHeading(s.question(1).title, s.question(1).marks));
  qint64 n = 0;
  for (const Json &mrq : s.selectedMrqs.mid(0, 2)) {
    out.numbered(++n, textOf(mrq, "q"));
    out.line(fiveOptionRow(textsOf(mrq, "options")));
  }

  out.blank();
  out.line(questionHeading(s.question(2).title, s.question(2).marks));
  n = 0;
  for (const Json &mcq : s.selectedMcqs.mid(0, 12)) out.mcqBlock(++n, mcq);

  out.blank();
  out.line(markedHeading(QStringLiteral("B. READING COMPREHENSION"), s.question(3).marks, QStringLiteral(" Marks)")));
  out.line(s.question(3).title);
  out.line(textOf(s.selectedComprehension, "passage"));
  n = 0;
  for (const Json &mcq : listOf(s.selectedComprehension, "mcqs").mid(0, 7)) out.mcqBlock(++n, mcq);

  out.blank();
  out.line(markedHeading(QStringLiteral("C. TRANSLATION"), s.question(4).marks, QStringLiteral(" Marks)")));
  out.line(QStringLiteral("4. A) Translate into Arabic: (2 Marks)"));
  out.numberedItems(englishToArabic(s.selectedTranslations), "text", 2, Rule::answer);
  out.line(QStringLiteral("4. B) Translate into English: (2 Marks)"));
  out.numberedItems(arabicToEnglish(s.selectedTranslations), "text", 2, Rule::answer);

  out.blank();
  out.line(markedHeading(QStringLiteral("D. NOVEL, REWRITE & WRITING"),
                         s.question(5).marks + s.question(6).marks + s.question(7).marks, QStringLiteral(" Marks)")));
  // The novel questions travel in the punctuation list in this family.
  out.line(questionHeading(s.question(5).title, s.question(5).marks));
  out.numberedItems(s.selectedPunctuationItems, "raw", 3, Rule::answer);

  out.blank();
  out.line(questionHeading(s.question(6).title, s.question(6).marks));
  out.numberedItems(s.selectedRewriteItems(), "raw", 3, Rule::answer);

  out.blank();
  out.line(questionHeading(s.question(7).title, s.question(7).marks));
  out.line(exam_forms::quotedPromptTitle(s));
  out.writingLines(s.writingLines);
}

// The third secondary paper asks what its printed form asks, question by question: the pool
// choices, the passage with its choice and analytical questions, the advanced choices, the
// translation and novel questions, and the essay.
void writeThirdSecondaryPaper(const EditableExamState &s, TextLines &out) {
  using Rule = TextLines::Rule;
  out.line(questionHeading(s.question(1).title, s.question(1).marks));
  // With no usable choice question the paper prints placeholders that carry their own numbers.
  const bool placeholders = exam_printed::mcqsWithoutTranslation(s).isEmpty();
  qint64 n = 0;
  for (const Json &mcq : exam_printed::thirdSecondaryPoolChoiceItems(s)) {
    ++n;
    if (placeholders) {
      out.line(textOf(mcq, "q"));
      out.line(letterOptionRow(textsOf(mcq, "options")));
    } else {
      out.mcqBlock(n, mcq);
    }
  }

  out.blank();
  out.line(questionHeading(s.question(2).title, s.question(2).marks));
  out.line(textOf(s.selectedComprehension, "passage"));
  out.blank();
  out.line(QStringLiteral("A) Choose the correct answer from a, b, c or d: (4 Marks)"));
  n = 0;
  for (const Json &mcq : exam_printed::thirdSecondaryPassageChoiceItems(s)) out.mcqBlock(++n, mcq);
  out.blank();
  out.line(QStringLiteral("B) Answer the following analytical questions: (4 Marks)"));
  // The open questions are numbered 5 to 8 however many choice questions precede them.
  out.numberedItems(exam_printed::thirdSecondaryPassageOpenQuestions(s), "q", 4, Rule::answer, 5);

  out.blank();
  out.line(questionHeading(s.question(3).title, s.question(3).marks));
  n = 0;
  for (const Json &mcq : exam_printed::thirdSecondaryAdvancedChoiceItems(s)) out.mcqBlock(++n, mcq);

  // The translation and novel items carry their own numbers.
  out.blank();
  out.line(questionHeading(s.question(4).title, s.question(4).marks));
  for (const Json &item : exam_printed::thirdSecondaryTranslationItems()) {
    out.line(textOf(item, "q"));
    out.line(letterOptionRow(textsOf(item, "options")));
  }

  out.blank();
  out.line(questionHeading(s.question(5).title, s.question(5).marks));
  for (const Json &item : exam_printed::thirdSecondaryNovelQuestions()) {
    out.line(textOf(item, "q"));
    out.answerLine();
  }

  out.blank();
  out.line(questionHeading(s.question(6).title, s.question(6).marks));
  out.line(exam_forms::quotedPromptTitle(s));
  // The printed essay has ten lines, whatever the writing lines say.
  out.writingLines(10);
}

}  // namespace paper_text
