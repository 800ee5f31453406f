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
      markedHeading(QStringLiteral("A. VOCABULARY & STRUCTURE"), s.q1Marks + s.q2Marks, QStringLiteral(" Marks)")));
  out.line(questionHeading(s.q1Title, s.q1Marks));
  qint64 n = 0;
  for (const Json &mrq : s.selectedMrqs.mid(0, 2)) {
    out.numbered(++n, textOf(mrq, "q"));
    out.line(fiveOptionRow(textsOf(mrq, "options")));
  }

  out.blank();
  out.line(questionHeading(s.q2Title, s.q2Marks));
  n = 0;
  for (const Json &mcq : s.selectedMcqs.mid(0, 12)) out.mcqBlock(++n, mcq);

  out.blank();
  out.line(markedHeading(QStringLiteral("B. READING COMPREHENSION"), s.q3Marks, QStringLiteral(" Marks)")));
  out.line(s.q3Title);
  out.line(textOf(s.selectedComprehension, "passage"));
  n = 0;
  for (const Json &mcq : listOf(s.selectedComprehension, "mcqs").mid(0, 7)) out.mcqBlock(++n, mcq);

  out.blank();
  out.line(markedHeading(QStringLiteral("C. TRANSLATION"), s.q4Marks, QStringLiteral(" Marks)")));
  out.line(QStringLiteral("4. A) Translate into Arabic: (2 Marks)"));
  out.numberedItems(englishToArabic(s.selectedTranslations), "text", 2, Rule::answer);
  out.line(QStringLiteral("4. B) Translate into English: (2 Marks)"));
  out.numberedItems(arabicToEnglish(s.selectedTranslations), "text", 2, Rule::answer);

  out.blank();
  out.line(markedHeading(QStringLiteral("D. NOVEL, REWRITE & WRITING"), s.q5Marks + s.q6Marks + s.q7Marks,
                         QStringLiteral(" Marks)")));
  // The novel questions travel in the punctuation list in this family.
  out.line(questionHeading(s.q5Title, s.q5Marks));
  out.numberedItems(s.selectedPunctuationItems, "raw", 3, Rule::answer);

  out.blank();
  out.line(questionHeading(s.q6Title, s.q6Marks));
  out.numberedItems(s.selectedRewriteItems(), "raw", 3, Rule::answer);

  out.blank();
  out.line(questionHeading(s.q7Title, s.q7Marks));
  out.line(exam_forms::quotedPromptTitle(s));
  out.writingLines(s.writingLines);
}

}  // namespace paper_text
