#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_answer_key_forms.h"
#include "exam_document/exam_answer_key_rules.h"
#include "exam_document/exam_printed_items.h"

using paper_text::markedHeading;

namespace answer_key {

namespace {

// The paper prints twelve choice questions, repeating the usable ones; with none usable it
// prints placeholders whose answer is always the first option.
void writeChoiceAnswers(const EditableExamState &s, TextLines &out) {
  if (exam_printed::mcqsWithoutTranslation(s).isEmpty()) {
    for (int n = 1; n <= 12; ++n) out.line(QString::number(n) + QStringLiteral(". (a)"));
    return;
  }
  writeChoiceLines(exam_printed::secondaryPairChoiceItems(s), out);
}

}  // namespace

void writeSecondaryPairKey(const EditableExamState &s, TextLines &out) {
  out.line(markedHeading(QStringLiteral("1. Choose the TWO (2) correct answers out of FIVE (5) options"),
                         s.question(1).marks, QStringLiteral(" Marks):")));
  qint64 n = 0;
  for (const Json &mrq : exam_printed::secondaryPairMultiSelectItems(s)) out.numbered(++n, multiSelectAnswer(mrq));

  out.blank();
  out.line(markedHeading(QStringLiteral("2. Choose the correct answer from a, b, c or d"), s.question(2).marks,
                         QStringLiteral(" Marks - 0.5M each):")));
  writeChoiceAnswers(s, out);

  out.blank();
  out.line(markedHeading(QStringLiteral("3. Reading Comprehension"), s.question(3).marks,
                         QStringLiteral(" Marks - 1M each):")));
  writeChoiceLines(exam_printed::secondaryPairPassageChoiceItems(s), out);

  out.blank();
  out.line(markedHeading(QStringLiteral("4. Translation"), s.question(4).marks, QStringLiteral(" Marks - 1M each):")));
  out.line(QStringLiteral("A) Translate into Arabic (2 Marks):"));
  writeOpenAnswers(exam_printed::secondaryPairEnglishToArabicItems(s), out);
  out.line(QStringLiteral("B) Translate into English (2 Marks):"));
  writeOpenAnswers(exam_printed::secondaryPairArabicToEnglishItems(s), out);

  out.blank();
  out.line(markedHeading(s.question(5).title, s.question(5).marks, QStringLiteral(" Marks - 1M each):")));
  writeCorrectedAnswers(s.selectedPunctuationItems.mid(0, 3), out);

  out.blank();
  out.line(markedHeading(QStringLiteral("6. Rewrite the following sentences"), s.question(6).marks,
                         QStringLiteral(" Marks - 1M each):")));
  writeOpenAnswers(s.selectedRewriteItems().mid(0, 3), out);

  out.blank();
  const int words = s.unit.gradeId == u"sec1" ? 150 : 180;
  out.line(markedHeading(QStringLiteral("7. Essay Writing"), s.question(7).marks, QStringLiteral(" Marks - ")) +
           QString::number(words) + QStringLiteral(" words):"));
}

void writeThirdSecondaryKey(const EditableExamState &s, TextLines &out) {
  out.line(markedHeading(QStringLiteral("1. Vocabulary & Structure - Part 1"), s.question(1).marks,
                         QStringLiteral(" Marks - 1M each):")));
  writeChoiceLines(exam_printed::thirdSecondaryPoolChoiceItems(s), out);

  out.blank();
  out.line(markedHeading(QStringLiteral("2. Reading Comprehension"), s.question(2).marks, QStringLiteral(" Marks):")));
  writeChoiceLines(exam_printed::thirdSecondaryPassageChoiceItems(s), out);
  // The open questions are numbered 5 to 8 on the paper however many choice questions precede them.
  writeOpenAnswers(exam_printed::thirdSecondaryPassageOpenQuestions(s), out, 5);

  out.blank();
  out.line(markedHeading(QStringLiteral("3. Advanced Structure & Analysis - Part 2"), s.question(3).marks,
                         QStringLiteral(" Marks - 2M each):")));
  writeChoiceLines(exam_printed::thirdSecondaryAdvancedChoiceItems(s), out);

  out.blank();
  out.line(markedHeading(QStringLiteral("4. Translation"), s.question(4).marks, QStringLiteral(" Marks - 2M each):")));
  writeChoiceLines(exam_printed::thirdSecondaryTranslationItems(), out);
  out.blank();

  out.line(markedHeading(QStringLiteral("5. The Novel: The Count of Monte Cristo"), s.question(5).marks,
                         QStringLiteral(" Marks - 2M each):")));
  writeOpenAnswers(exam_printed::thirdSecondaryNovelQuestions(), out);
  out.blank();

  out.line(
      markedHeading(QStringLiteral("6. Essay Writing"), s.question(6).marks, QStringLiteral(" Marks - 200 words):")));
}

}  // namespace answer_key
