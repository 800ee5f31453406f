#include "exam_editors/sentence_items.h"

#include <QToolButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "exam_editors/edit_sheet.h"
#include "exam_editors/editor_context.h"
#include "exam_editors/item_views.h"
#include "exam_editors/section_card.h"

namespace exam_editors {

void addSentenceRow(SectionCard *card, int number, const QString &sentence, const QString &answer,
                    const SentenceRowActions &actions, QWidget *trailing) {
  const QColor accent = card->accent();
  auto *row = new QHBoxLayout;
  row->setContentsMargins(0, 2, 0, 2);
  row->addWidget(numberBadge(number, accent, card), 0, Qt::AlignTop);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(englishText(sentence, card, TextRole::label));
  texts->addWidget(englishText(QStringLiteral("Ans: ") + answer, card, TextRole::tag, accent));
  row->addLayout(texts, 1);
  if (trailing) row->addWidget(trailing, 0, Qt::AlignTop);
  if (actions.swap) {
    QWidget *swap = itemIconButton(accent, QStringLiteral("swap_horiz"), QStringLiteral(u"تبديل"), actions.swap, card);
    swap->setObjectName(QStringLiteral("swapItemButton"));
    row->addWidget(swap, 0, Qt::AlignTop);
  }
  if (actions.bank) {
    QWidget *bank =
        itemIconButton(accent, QStringLiteral("menu_book"), QStringLiteral(u"بنك الوحدة"), actions.bank, card);
    bank->setObjectName(QStringLiteral("bankItemButton"));
    row->addWidget(bank, 0, Qt::AlignTop);
  }
  if (actions.edit) {
    QWidget *edit = itemIconButton(accent, QStringLiteral("edit"), QStringLiteral(u"تعديل يدوي"), actions.edit, card);
    edit->setObjectName(QStringLiteral("editItemButton"));
    row->addWidget(edit, 0, Qt::AlignTop);
  }
  card->body()->addLayout(row);
}

void openSentenceSheet(const EditorContext &context, QWidget *host, const QString &heading,
                       const QString &sentenceLabel, const QString &sentence, const QString &answerLabel,
                       const QString &answer, const std::function<void(const QString &, const QString &)> &save) {
  auto *sheet = new EditSheet(heading);
  sheet->setObjectName(QStringLiteral("sentenceSheet"));
  QLineEdit *first = sheet->addLine(sentenceLabel, sentence);
  QLineEdit *second = sheet->addLine(answerLabel, answer);
  sheet->addSaveButton(QStringLiteral(u"حفظ وتحديث المعاينة"), context.section.color,
                       [first, second, save] { save(first->text(), second->text()); });
  EditSheet::open(host, sheet);
}

}  // namespace exam_editors
