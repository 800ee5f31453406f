// The bracket-correction card: one row per printed sentence with its correct form, each with
// its own swap, bank pick and manual edit.
#include "curriculum_units/inline_bracket_prompt.h"
#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_edits.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_editors/bank_list_sheet.h"
#include "exam_editors/section_card.h"
#include "exam_editors/section_editors.h"
#include "exam_editors/sentence_items.h"
#include "platform/core/arabic_count.h"

using exam_items::textOf;

namespace exam_editors {

namespace {

// Offers the bank for one printed sentence. The slot says which sentence is replaced and the row
// position says by which bank item, so the entries must stay in the order of bracketBank().
void openBracketBank(const EditorContext &context, QWidget *host, qint64 slot) {
  if (!context.alive()) return;
  const EditableExamState &exam = context.exam();
  const QList<Json> bank = exam.bracketBank();
  // Collects the sentences of all slots, not just the one being changed, so the sheet also marks
  // those already used elsewhere in the question. Sentences are compared by their raw text, before
  // formatting.
  QStringList chosen;
  for (const Json &item : exam.selectedBracketItems) chosen << textOf(item, "raw");
  QList<BankEntry> entries;
  // Position and badge differ by one: the row with badge 1 hands back index 0.
  for (qsizetype i = 0; i < bank.size(); ++i) {
    const QString raw = textOf(bank.at(i), "raw");
    entries << BankEntry{formatInlineBracketPrompt(raw), QStringLiteral("Ans: ") + textOf(bank.at(i), "ans"),
                         chosen.contains(raw), QString::number(i + 1)};
  }
  BankListSheet::open(host,
                      new BankListSheet(QStringLiteral(u"اختر جملة قواعد من بنك الوحدة (") +
                                            arabicCount(bank.size(), arabic_nouns::sentence) + QStringLiteral(u"):"),
                                        entries, [context, slot](int i) {
                                          context.edit([&](EditableExamState &e) { e.selectBracketFromBank(slot, i); });
                                        }));
}

// The wording for two and for three sentences is fixed; the remaining one also names the size of
// the pool.
QString bracketHint(int shown, qsizetype poolSize) {
  if (shown == 2) return QStringLiteral(u"جملتان لتصحيح الكلمة بين القوسين (4 درجات)");
  if (shown == 3) return QStringLiteral(u"3 جمل لتصحيح الكلمة بين القوسين (3 درجات)");
  return QStringLiteral(u"4 جمل لتصحيح الكلمة بين القوسين (بنك الوحدة يضم ") +
         arabicCount(poolSize, arabic_nouns::sentence) + u')';
}

}  // namespace

// Builds one row per printed sentence. Each row's callbacks carry its slot, and the bank and the
// manual edit write back to that same slot.
QWidget *buildBracketEditor(const EditorContext &context, QWidget *parent) {
  const EditableExamState &exam = context.exam();
  const int question = context.question(ExamSectionKind::brackets);
  // The plan stays in a named local because the pointer taken from it on the next line is used
  // afterwards.
  const ExamSectionPlan plan = exam.sectionPlan();
  const PlannedQuestion *planned = plan.question(question);
  // The plan's count wins when it is above zero; without a planned question, or with a count of
  // zero, the number of selected items is used.
  const int shown =
      planned && planned->printedItems > 0 ? planned->printedItems : int(exam.selectedBracketItems.size());
  auto *card = new SectionCard(context, question, bracketHint(shown, exam.unit.brackets.size()), parent);
  card->setObjectName(QStringLiteral("bracketCard"));
  card->addHeaderAction(question);
  // The smaller count sets the limit, so at(slot) stays in range. With 3 printed and 4 selected,
  // three rows appear; with 4 printed and 2 selected, two.
  for (qsizetype slot = 0; slot < std::min<qsizetype>(shown, exam.selectedBracketItems.size()); ++slot) {
    const Json &item = exam.selectedBracketItems.at(slot);
    addSentenceRow(
        card, int(slot + 1), formatInlineBracketPrompt(textOf(item, "raw")), textOf(item, "ans"),
        {[context, slot] { context.edit([&](EditableExamState &e) { e.swapBracket(slot); }); },
         [context, card, slot] { openBracketBank(context, card, slot); },
         [context, card, slot, item] {
           // The item is captured as a copy, so the sheet opens with the sentence and answer this
           // row was built from, without reading the exam's list again.
           openSentenceSheet(
               context, card, QStringLiteral(u"تعديل سؤال التصحيح رقم ") + QString::number(slot + 1),
               QStringLiteral("Sentence with (word) between brackets"), textOf(item, "raw"),
               QStringLiteral(u"Correct Form (الإجابة الصحيحة)"), textOf(item, "ans"),
               [context, slot](const QString &sentence, const QString &answer) {
                 context.edit([&](EditableExamState &e) { exam_edits::editBracket(e, slot, sentence, answer); });
               });
         }});
  }
  return card;
}

}  // namespace exam_editors
