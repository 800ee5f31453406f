#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_form_content.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_paper_text_filters.h"
#include "exam_document/exam_paper_text_forms.h"

using exam_items::listOf;
using exam_items::textOf;

namespace paper_text {

void writeSecondaryPairPaper(const EditableExamState &s, TextLines &out) {
  using Rule = TextLines::Rule;
  out.line(
      markedHeading(QStringLiteral("A. VOCABULARY & STRUCTURE"), s.question(1).marks + s.question(2).marks, QStringLiteral(" Marks)")));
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
  out.line(markedHeading(QStringLiteral("D. NOVEL, REWRITE & WRITING"), s.question(5).marks + s.question(6).marks + s.question(7).marks,
                         QStringLiteral(" Marks)")));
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

}  // namespace paper_text
