// The punctuation card, whose sentence sheet the preparatory story editor shares, and the
// read-only reorder card of the fifth and sixth primary grades.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_edits.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_editors/bank_list_sheet.h"
#include "exam_editors/editor_palette.h"
#include "exam_editors/item_views.h"
#include "exam_editors/section_card.h"
#include "exam_editors/section_editors.h"
#include "exam_editors/sentence_items.h"
#include "platform/core/arabic_count.h"
#include "platform/ui/app_theme.h"

using exam_items::textOf;

namespace exam_editors {

namespace {

// Lists the pool for one slot; the picked sentence is put into that slot only. Entries must keep
// the pool's order, because the picked index is handed to selectPunctuationFromBank() unchanged.
void openPunctuationBank(const EditorContext &context, QWidget *host, qint64 slot) {
  if (!context.alive()) return;
  const EditableExamState &exam = context.exam();
  const QList<Json> pool = exam.punctuationListPool();
  QStringList chosen;
  // Sentences are matched by their raw text and gathered from every slot. An entry is therefore
  // marked when any slot uses it, and two pool entries with the same text are both marked.
  for (const Json &item : exam.selectedPunctuationItems) chosen << textOf(item, "raw");
  QList<BankEntry> entries;
  for (qsizetype i = 0; i < pool.size(); ++i) {
    const QString raw = textOf(pool.at(i), "raw");
    entries << BankEntry{raw, QStringLiteral("Ans: ") + exam_edits::punctuationAnswer(pool.at(i)), chosen.contains(raw),
                         QString::number(i + 1)};
  }
  BankListSheet::open(
      host, new BankListSheet(QStringLiteral(u"اختر جملة ترقيم من بنك الوحدة (") +
                                  arabicCount(pool.size(), arabic_nouns::sentence) + QStringLiteral(u"):"),
                              entries, [context, slot](int i) {
                                context.edit([&](EditableExamState &e) { e.selectPunctuationFromBank(slot, i); });
                              }));
}

}  // namespace

// The slot is checked again on opening, since the list may have changed after the button was made.
// With two sentences, slots 0 and 1 pass, while 2 or a negative slot opens nothing.
void openPunctuationSheet(const EditorContext &context, QWidget *host, qint64 slot) {
  if (!context.alive() || slot < 0 || slot >= context.exam().selectedPunctuationItems.size()) return;
  // Copied rather than referenced, so the texts given to the sheet do not depend on the list
  // staying unchanged.
  const Json item = context.exam().selectedPunctuationItems.at(slot);
  openSentenceSheet(
      context, host, QStringLiteral(u"تعديل جملة الترقيم رقم ") + QString::number(slot + 1),
      QStringLiteral(u"Unpunctuated Sentence (الجملة بدون ترقيم)"), textOf(item, "raw"),
      QStringLiteral(u"Punctuated Answer (الإجابة بعد الترقيم)"), exam_edits::punctuationAnswer(item),
      [context, slot](const QString &sentence, const QString &answer) {
        // Saving writes back by slot, not by sentence, so it replaces whatever the slot holds at
        // that moment.
        context.edit([&](EditableExamState &e) { exam_edits::editPunctuation(e, slot, sentence, answer); });
      });
}

// Builds one row per selected sentence, with the heading and the marks read from the exam. The
// changes themselves go through context.edit().
QWidget *buildPunctuationEditor(const EditorContext &context, QWidget *parent) {
  const EditableExamState &exam = context.exam();
  const int question = context.question(ExamSectionKind::punctuation);
  auto *card = new SectionCard(context, exam_edits::headingTitle(exam, question),
                               arabicCount(exam.question(question).marks, arabic_nouns::mark),
                               QStringLiteral(u"جملتان لعلامات الترقيم (بنك الوحدة يضم ") +
                                   arabicCount(exam.punctuationListPool().size(), arabic_nouns::sentence) + u')',
                               parent);
  card->setObjectName(QStringLiteral("punctuationCard"));
  card->addHeaderAction(question);
  for (qsizetype slot = 0; slot < exam.selectedPunctuationItems.size(); ++slot) {
    const Json &item = exam.selectedPunctuationItems.at(slot);
    // The row shows slot + 1, while the handlers keep the zero-based slot by value because the
    // loop variable is gone when they run. They are listed as swap, bank and manual edit, and that
    // order ties each one to its button.
    addSentenceRow(card, int(slot + 1), textOf(item, "raw"), exam_edits::punctuationAnswer(item),
                   {[context, slot] { context.edit([&](EditableExamState &e) { e.swapPunctuation(slot); }); },
                    [context, card, slot] { openPunctuationBank(context, card, slot); },
                    [context, card, slot] { openPunctuationSheet(context, card, slot); }});
  }
  return card;
}

// Rows here carry no actions; the header action is the only control added. Each box holds the
// sentence to reorder and, when there is one, its answer.
QWidget *buildReorderEditor(const EditorContext &context, QWidget *parent) {
  const EditableExamState &exam = context.exam();
  const int question = context.question(ExamSectionKind::reorder);
  auto *card = new SectionCard(
      context, question, QStringLiteral(u"إعادة ترتيب الكلمات لتكوين جمل صحيحة (مطابق لمواصفات 2026/2027)"), parent);
  card->setObjectName(QStringLiteral("reorderCard"));
  card->addHeaderAction(question);
  const QColor accent = context.section.color;
  const EditorPalette palette = editorPalette(context.isDark);
  for (qsizetype i = 0; i < exam.selectedReorderItems.size(); ++i) {
    const Json &item = exam.selectedReorderItems.at(i);
    QVBoxLayout *column = nullptr;
    QFrame *box =
        itemBox(context.isDark ? palette.quietBox : withAlpha(accent, 0.06), withAlpha(accent, 0.3), card, &column);
    auto *top = new QHBoxLayout;
    // The badge is pinned to the top, so it stays beside the first line when a long sentence
    // wraps; the sentence takes the remaining width.
    top->addWidget(numberBadge(int(i + 1), accent, box, true), 0, Qt::AlignTop);
    top->addWidget(englishText(textOf(item, "raw"), box, TextRole::label), 1);
    column->addLayout(top);
    const QString answer = textOf(item, "ans");
    // An item without an answer gets no second line, rather than a bare "Ans: ".
    if (!answer.isEmpty()) {
      QLabel *line = englishText(QStringLiteral("Ans: ") + answer, box, TextRole::caption, palette.modelAnswer);
      // Starts from the label's own font, so its size and family stay and only the slant changes.
      QFont italic = line->font();
      italic.setItalic(true);
      line->setFont(italic);
      column->addWidget(line);
    }
    card->body()->addWidget(box);
  }
  return card;
}

}  // namespace exam_editors
