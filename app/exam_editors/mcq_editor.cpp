// The multiple-choice card, its item sheet and bank picker; the two-answer card of the first
// and second secondary grades; the choice sheet of the third preparatory story.
#include <QToolButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_edits.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_editors/bank_list_sheet.h"
#include "exam_editors/choice_fields.h"
#include "exam_editors/edit_sheet.h"
#include "exam_editors/editor_palette.h"
#include "exam_editors/item_views.h"
#include "exam_editors/section_card.h"
#include "exam_editors/section_editors.h"
#include "platform/core/arabic_count.h"

using exam_items::textOf;

namespace exam_editors {

namespace {

QString letterAnswer(const Json &item) {
  const QStringList options = optionTexts(item);
  if (options.isEmpty()) return QString();
  return options.at(exam_edits::rightOption(item));
}

void openMcqSheet(const EditorContext &context, QWidget *host, qint64 slot) {
  if (!context.alive() || slot < 0 || slot >= context.exam().selectedMcqs.size()) return;
  auto *sheet = new EditSheet(QStringLiteral(u"تعديل السؤال الاختياري رقم ") + QString::number(slot + 1));
  auto *fields = new ChoiceFields(
      QStringLiteral(u"Question Text (نص السؤال)"), QStringLiteral(u"الاختيارات الأربعة (حدد الإجابة الصحيحة):"),
      exam_edits::choiceDraft(context.exam().selectedMcqs.at(slot)),
      [](const QString &letter) { return letter + QStringLiteral(") "); }, sheet);
  sheet->addWidget(fields);
  sheet->addSaveButton(QStringLiteral(u"حفظ التعديل وتحديث المعاينة"), context.section.color, [context, slot, fields] {
    const exam_edits::ChoiceDraft draft = fields->draft();
    context.edit([&](EditableExamState &e) { exam_edits::editMcq(e, slot, draft); });
  });
  EditSheet::open(host, sheet);
}

void openMcqBank(const EditorContext &context, QWidget *host, qint64 slot) {
  if (!context.alive()) return;
  const EditableExamState &exam = context.exam();
  QStringList chosen;
  for (const Json &m : exam.selectedMcqs) chosen << textOf(m, "q");
  QList<BankEntry> entries;
  for (qsizetype i = 0; i < exam.unit.mcqs.size(); ++i) {
    const Json &item = exam.unit.mcqs.at(i);
    const QString q = textOf(item, "q");
    entries << BankEntry{q,
                         QStringLiteral("Options: ") + optionTexts(item).join(QStringLiteral(" / ")) +
                             QStringLiteral("  •  Ans: ") + letterAnswer(item),
                         chosen.contains(q), QString::number(i + 1)};
  }
  auto *sheet = new BankListSheet(
      QStringLiteral(u"بنك أسئلة الاختياري للوحدة (") + arabicCount(exam.unit.mcqs.size(), arabic_nouns::question) +
          QStringLiteral(u")"),
      entries, [context, slot](int i) { context.edit([&](EditableExamState &e) { e.selectMcqFromBank(slot, i); }); });
  sheet->addSearch(QStringLiteral(u"ابحث في بنك أسئلة الوحدة..."));
  BankListSheet::open(host, sheet);
}

// One slot's box: its number and question with the slot's buttons, then its options.
QWidget *slotBox(SectionCard *card, const EditorContext &context, qsizetype slot, const Json &item, QWidget *buttons,
                 QWidget *chips) {
  const EditorPalette palette = editorPalette(context.isDark);
  QVBoxLayout *column = nullptr;
  QFrame *box = itemBox(palette.itemBox, palette.itemBorder, card, &column);
  box->setLayoutDirection(Qt::LeftToRight);
  auto *top = new QHBoxLayout;
  top->addWidget(
      englishText(QString::number(slot + 1) + QStringLiteral(". ") + textOf(item, "q"), box, TextRole::label), 1);
  if (buttons) top->addWidget(buttons, 0, Qt::AlignTop);
  column->addLayout(top);
  column->addWidget(chips);
  return box;
}

QWidget *buttonRow(QWidget *parent, std::initializer_list<QWidget *> buttons) {
  auto *row = new QWidget(parent);
  auto *line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  for (QWidget *b : buttons) {
    b->setParent(row);
    line->addWidget(b);
  }
  return row;
}

QWidget *buildMultiSelectCard(const EditorContext &base, QWidget *parent) {
  EditorContext context = base;
  const EditorPalette palette = editorPalette(context.isDark);
  context.section.color = palette.secondAnswer.border;
  const int question = context.question(ExamSectionKind::multiSelect);
  auto *card = new SectionCard(context, question,
                               QStringLiteral(u"سؤالان: اختر إجابتين صحيحتين من 5 اختيارات (a–e) • درجتان"), parent);
  card->setObjectName(QStringLiteral("multiSelectCard"));
  card->addHeaderAction(question);
  const QList<Json> &items = context.exam().selectedMrqs;
  for (qsizetype slot = 0; slot < items.size(); ++slot) {
    QWidget *swap = itemIconButton(
        context.section.color, QStringLiteral("swap_horiz"), QStringLiteral(u"تبديل"),
        [context, slot] { context.edit([&](EditableExamState &e) { e.swapMrq(slot); }); }, card);
    swap->setObjectName(QStringLiteral("swapItemButton"));
    QWidget *chips = optionChips(
        optionTexts(items.at(slot)), exam_edits::multiSelectAnswers(items.at(slot)), palette.secondAnswer,
        [context, slot](int option) {
          context.edit([&](EditableExamState &e) { exam_edits::toggleMultiSelectAnswer(e, slot, option); });
        },
        card);
    card->body()->addWidget(slotBox(card, context, slot, items.at(slot), swap, chips));
  }
  return card;
}

}  // namespace

QWidget *buildMcqEditor(const EditorContext &context, QWidget *parent) {
  const EditableExamState &exam = context.exam();
  const int question = context.question(ExamSectionKind::choice);
  auto *card = new SectionCard(context, question,
                               QStringLiteral(u"اضغط على أي اختيار لتعيينه كإجابة صحيحة، أو استبدل من بنك الوحدة (") +
                                   arabicCount(exam.unit.mcqs.size(), arabic_nouns::question) +
                                   QStringLiteral(u")، أو عدّل يدوياً"),
                               parent);
  card->setObjectName(QStringLiteral("mcqCard"));
  card->addHeaderAction(question);
  const EditorPalette palette = editorPalette(context.isDark);
  const QColor accent = context.section.color;
  for (qsizetype slot = 0; slot < exam.selectedMcqs.size(); ++slot) {
    const Json &item = exam.selectedMcqs.at(slot);
    QWidget *swap = itemIconButton(
        accent, QStringLiteral("swap_horiz"), QStringLiteral(u"تبديل سريع"),
        [context, slot] { context.edit([&](EditableExamState &e) { e.swapMcq(slot); }); }, card);
    swap->setObjectName(QStringLiteral("swapItemButton"));
    QWidget *bank = itemIconButton(
        accent, QStringLiteral("menu_book"), QStringLiteral(u"اختيار من بنك الوحدة"),
        [context, card, slot] { openMcqBank(context, card, slot); }, card);
    bank->setObjectName(QStringLiteral("bankItemButton"));
    QWidget *edit = itemIconButton(
        accent, QStringLiteral("edit"), QStringLiteral(u"تعديل يدوي"),
        [context, card, slot] { openMcqSheet(context, card, slot); }, card);
    edit->setObjectName(QStringLiteral("editItemButton"));
    QWidget *chips = optionChips(
        optionTexts(item), {exam_edits::rightOption(item)}, palette.rightAnswer,
        [context, slot](int option) {
          context.edit([&](EditableExamState &e) { exam_edits::setMcqCorrect(e, slot, option); });
        },
        card);
    card->body()->addWidget(slotBox(card, context, slot, item, buttonRow(card, {swap, bank, edit}), chips));
  }
  return card;
}

QWidget *buildMultiSelectAndMcqEditor(const EditorContext &context, QWidget *parent) {
  auto *both = new QWidget(parent);
  auto *column = new QVBoxLayout(both);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(buildMultiSelectCard(context, both));
  column->addWidget(buildMcqEditor(context, both));
  return both;
}

void openStoryChoiceSheet(const EditorContext &context, QWidget *host, qint64 index) {
  if (!context.alive()) return;
  const QList<Json> mcqs = exam_items::listOf(context.exam().selectedStory, "mcqs");
  if (index < 0 || index >= mcqs.size()) return;
  auto *sheet = new EditSheet(QStringLiteral(u"تعديل سؤال الاختياري على القصة (A") + QString::number(index + 1) +
                              QStringLiteral(")"));
  auto *fields = new ChoiceFields(
      QStringLiteral("Question Prompt"), QStringLiteral(u"الخيارات (اختر الإجابة الصحيحة):"),
      exam_edits::choiceDraft(mcqs.at(index)), [](const QString &letter) { return QStringLiteral("Option ") + letter; },
      sheet);
  sheet->addWidget(fields);
  sheet->addSaveButton(QStringLiteral(u"حفظ وتحديث المعاينة"), context.section.color, [context, index, fields] {
    const exam_edits::ChoiceDraft draft = fields->draft();
    context.edit([&](EditableExamState &e) { exam_edits::editStoryChoice(e, index, draft); });
  });
  EditSheet::open(host, sheet);
}

}  // namespace exam_editors
