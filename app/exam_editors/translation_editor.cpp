// The translation card of the secondary grades: the chosen sentences, each with its direction,
// model translation and its own swap for another sentence of that direction.
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_editors/editor_palette.h"
#include "exam_editors/item_views.h"
#include "exam_editors/section_card.h"
#include "exam_editors/section_editors.h"
#include "platform/ui/app_theme.h"

using exam_items::has;
using exam_items::textOf;

namespace exam_editors {

QWidget *buildTranslationEditor(const EditorContext &context, QWidget *parent) {
  const EditableExamState &exam = context.exam();
  const int question = context.question(ExamSectionKind::translation);
  auto *card = new SectionCard(
      context, question, QStringLiteral(u"ترجمة تحريرية اتجاهين: جملتان إلى العربية (2M) + جملتان إلى الإنجليزية (2M)"),
      parent);
  card->setObjectName(QStringLiteral("translationCard"));
  card->addHeaderAction(question);
  const QColor accent = context.section.color;
  const EditorPalette palette = editorPalette(context.isDark);
  for (qsizetype i = 0; i < exam.selectedTranslations.size(); ++i) {
    const Json &item = exam.selectedTranslations.at(i);
    const bool intoEnglish = has(item, "direction") && textOf(item, "direction") == u"ar_to_en";
    QVBoxLayout *column = nullptr;
    QFrame *box =
        itemBox(context.isDark ? palette.quietBox : withAlpha(accent, 0.07), withAlpha(accent, 0.3), card, &column);
    auto *top = new QHBoxLayout;
    top->addWidget(
        englishText(intoEnglish ? QStringLiteral("Translate into English") : QStringLiteral("Translate into Arabic"),
                    box, TextRole::tag, accent),
        1);
    QWidget *swap = itemIconButton(
        accent, QStringLiteral("swap_horiz"), QStringLiteral(u"تبديل الجملة"),
        [context, i] { context.edit([&](EditableExamState &e) { e.swapTranslation(i); }); }, box);
    swap->setObjectName(QStringLiteral("swapItemButton"));
    top->addWidget(swap);
    column->addLayout(top);
    // The sentence reads in its own language's direction, the model translation in the other's.
    auto directed = [box](const QString &text, bool rightToLeft, const QColor &color) {
      QLabel *label = englishText(text, box, TextRole::body, color);
      label->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
      label->setAlignment((rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignTop);
      return label;
    };
    column->addWidget(directed(textOf(item, "text"), intoEnglish, QColor()));
    column->addWidget(directed(QStringLiteral("Ans: ") + textOf(item, "ans"), !intoEnglish, palette.modelAnswer));
    card->body()->addWidget(box);
  }
  return card;
}

}  // namespace exam_editors
