// The box-fill card: the words of the box, the passage with its gaps and the answers; the bank
// sheet and the manual edit of the whole passage.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_edits.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_paper_text_lines.h"
#include "exam_editors/bank_list_sheet.h"
#include "exam_editors/edit_sheet.h"
#include "exam_editors/editor_palette.h"
#include "exam_editors/item_views.h"
#include "exam_editors/section_card.h"
#include "exam_editors/section_editors.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/status_chip.h"

using exam_items::textOf;
using paper_text::textsOf;

namespace exam_editors {

namespace {

// Lists the unit's box-fill items in their stored order, so the row position handed back is the
// index that selectBoxFill receives. The exam is read only after the alive check has passed.
void openBoxFillBank(const EditorContext &context, QWidget *host) {
  if (!context.alive()) return;
  const EditableExamState &exam = context.exam();
  QList<BankEntry> entries;
  for (qsizetype i = 0; i < exam.unit.boxFill.size(); ++i) {
    const Json &item = exam.unit.boxFill.at(i);
    // A name counts only when it is a string; has is tested first, so at is reached only with the
    // key present. Otherwise the row is called by its position, counted from 1: the item at index
    // 0 gets number 1.
    const bool named = exam_items::has(item, "name") && item.at("name").is_string();
    // Line breaks and runs of spaces become single spaces, so the length limit below counts the
    // preview as it is shown.
    QString text = textOf(item, "text").simplified();
    // A passage of exactly 200 characters stays whole; one of 250 is cut to its first 200 plus the
    // ellipsis.
    if (text.size() > 200) text = text.left(200) + QStringLiteral("…");
    entries << BankEntry{named ? textOf(item, "name") : QStringLiteral(u"النموذج رقم ") + QString::number(i + 1),
                         QStringLiteral(u"الكلمات: [ ") + textsOf(item, "box").join(QStringLiteral(" - ")) +
                             QStringLiteral(" ]\n") + text,
                         i == exam.selectedBoxFillIndex, QString()};
  }
  // The outer callback keeps its own copy of the context because it runs on a later click. The
  // inner one refers to i by reference, so it has to run before edit returns.
  BankListSheet::open(
      host, new BankListSheet(QStringLiteral(u"اختر نموذج سؤال الإكمال من بنك الوحدة:"), entries,
                              [context](int i) { context.edit([&](EditableExamState &e) { e.selectBoxFill(i); }); }));
}

// One row of fields of equal width, one per text.
QList<QLineEdit *> fieldRow(EditSheet *sheet, const QStringList &texts, const std::function<QString(int)> &label) {
  // The fields come back in the order of the texts, which is the order textsOfFields later reads
  // them in. Labels are counted from 1, so the text at index 0 gets label(1).
  QList<QLineEdit *> fields;
  QBoxLayout *row = sheet->addRow();
  for (int k = 0; k < texts.size(); ++k) fields << sheet->addLine(label(k + 1), texts.at(k), row, 1);
  return fields;
}

// Empty fields are kept as empty strings; dropping them would shift the later words or answers to
// another place.
QStringList textsOfFields(const QList<QLineEdit *> &fields) {
  QStringList out;
  for (const QLineEdit *f : fields) out << f->text();
  return out;
}

// Fills the sheet from a draft of the chosen item and writes nothing to the exam until the save
// button is pressed. Closing the sheet in another way leaves the item as it was.
void openBoxFillSheet(const EditorContext &context, QWidget *host) {
  if (!context.alive()) return;
  const exam_edits::BoxFillDraft draft = exam_edits::boxFillDraft(context.exam().selectedBoxFill);
  auto *sheet = new EditSheet(QStringLiteral(u"تعديل سؤال الإكمال من الصندوق يدوياً"));
  sheet->setObjectName(QStringLiteral("boxFillSheet"));
  // Five words and four answers, as the question prints them: saving stores these fields, so a
  // word or an answer beyond them goes.
  sheet->addCaption(QStringLiteral(u"الكلمات الخمس داخل الصندوق:"));
  const QList<QLineEdit *> words =
      fieldRow(sheet, draft.words, [](int n) { return QStringLiteral("Word ") + QString::number(n); });
  QPlainTextEdit *text =
      sheet->addText(QStringLiteral("Passage with blanks (1).... (2).... (3).... (4)...."), draft.text, 4);
  sheet->addCaption(QStringLiteral(u"الإجابات الصحيحة للفراغات الأربعة بالترتيب:"));
  const QList<QLineEdit *> answers = fieldRow(
      sheet, draft.answers, [](int n) { return QStringLiteral("Ans (") + QString::number(n) + QStringLiteral(")"); });
  // The lambda holds pointers to the fields, not their texts, so it stores what they contain at
  // the moment of the click. The fields belong to the sheet, which is why they are read before the
  // sheet is dismissed.
  sheet->addSaveButton(QStringLiteral(u"حفظ وتحديث المعاينة"), context.section.color, [context, words, text, answers] {
    const exam_edits::BoxFillDraft saved{textsOfFields(words), text->toPlainText(), textsOfFields(answers)};
    context.edit([&](EditableExamState &e) { exam_edits::editBoxFill(e, saved); });
  });
  EditSheet::open(host, sheet);
}

}  // namespace

QWidget *buildBoxFillEditor(const EditorContext &context, QWidget *parent) {
  const EditableExamState &exam = context.exam();
  const int question = context.question(ExamSectionKind::boxFill);
  auto *card = new SectionCard(context, question, QStringLiteral(u"إكمال 4 فراغات من صندوق يضم 5 كلمات"), parent);
  card->setObjectName(QStringLiteral("boxFillCard"));
  card->addAction(QStringLiteral("swap_horiz"), QStringLiteral(u"تبديل"),
                  [context] { context.edit([](EditableExamState &e) { e.swapBoxFill(); }); });
  card->addAction(QStringLiteral("menu_book"), QStringLiteral(u"بنك الوحدة"),
                  [context, card] { openBoxFillBank(context, card); });
  // The card serves as the host of the sheet. The context is captured by value because the
  // parameter is gone by the time of a click.
  card->addAction(QStringLiteral("edit"), QStringLiteral(u"تعديل يدوي"),
                  [context, card] { openBoxFillSheet(context, card); });

  const QColor accent = context.section.color;
  // This reference is for building only. The button callbacks do not capture it; they read the
  // chosen item again when they run.
  const Json &item = exam.selectedBoxFill;
  QVBoxLayout *boxColumn = nullptr;
  QFrame *box = itemBox(withAlpha(accent, 0.08), withAlpha(accent, 0.3), card, &boxColumn);
  boxColumn->addWidget(
      englishText(QStringLiteral("[ ") + textsOf(item, "box").join(QStringLiteral("  -  ")) + QStringLiteral(" ]"), box,
                  TextRole::label, accent));
  card->body()->addWidget(box);
  card->body()->addWidget(englishText(textOf(item, "text"), card));
  const QStringList answers = textsOf(item, "answers");
  // An item without answers gets no chip row, so no empty widget takes up space in the card.
  if (!answers.isEmpty()) {
    auto *chips = new QWidget(card);
    // Keeps the chips running from left to right, so (1) is the leftmost as in the English
    // passage, whatever direction the card has.
    chips->setLayoutDirection(Qt::LeftToRight);
    auto *flow = new FlowLayout(chips, 6, 4);
    const EditorPalette palette = editorPalette(context.isDark);
    // The number is put in before the answer, so a percent sign inside an answer is not taken for
    // a placeholder. The second answer "went" reads "(2) went".
    for (int k = 0; k < answers.size(); ++k) {
      // The editor is built again in the other mode after a switch, so the answer's colours may stay fixed.
      auto *chip =
          new StatusChip(QStringLiteral("(%1) %2").arg(k + 1).arg(answers.at(k)), palette.rightAnswer.fill, chips, 11);
      chip->setFilled([text = palette.rightAnswer.text](const ThemeColors &) { return text; });
      chip->setLayoutDirection(Qt::LeftToRight);
      flow->addWidget(chip);
    }
    card->body()->addWidget(chips);
  }
  return card;
}

}  // namespace exam_editors
