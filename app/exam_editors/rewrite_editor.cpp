// The rewrite card: each printed sentence split into its prompt and the cue at its end, with
// its model answer, its own swap and its manual edit.
#include <QLabel>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_edits.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_editors/editor_palette.h"
#include "exam_editors/item_views.h"
#include "exam_editors/section_card.h"
#include "exam_editors/section_editors.h"
#include "exam_editors/sentence_items.h"
#include "platform/core/arabic_count.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/status_chip.h"

using exam_items::textOf;

namespace exam_editors {

QWidget *buildRewriteEditor(const EditorContext &context, QWidget *parent) {
  const EditableExamState &exam = context.exam();
  const int question = context.question(ExamSectionKind::rewrite);
  const ExamSectionPlan plan = exam.sectionPlan();
  const PlannedQuestion *planned = plan.question(question);
  const QList<Json> &items = exam.selectedRewriteItems();
  const int count = planned && planned->printedItems > 0 ? planned->printedItems : int(items.size());
  auto *card = new SectionCard(context, question,
                               arabicCount(count, arabic_nouns::sentence) +
                                   QStringLiteral(u" إعادة صياغة Rewrite لاختبار القواعد باستخدام الكلمة بين القوسين"),
                               parent);
  card->setObjectName(QStringLiteral("rewriteCard"));
  card->addHeaderAction(question);
  const QColor accent = context.section.color;
  for (qsizetype slot = 0; slot < std::min<qsizetype>(count, items.size()); ++slot) {
    const Json &item = items.at(slot);
    const exam_edits::RewriteParts parts = exam_edits::splitRewrite(textOf(item, "raw"));
    QLabel *cue = nullptr;
    if (!parts.cue.isEmpty()) {
      cue = new StatusChip(QStringLiteral("( ") + parts.cue + QStringLiteral(" )"), accent, card);
      cue->setLayoutDirection(Qt::LeftToRight);
    }
    addSentenceRow(
        card, int(slot + 1), parts.prompt, textOf(item, "ans"),
        {[context, slot] { context.edit([&](EditableExamState &e) { e.swapRewrite(slot); }); },
         {},
         [context, card, slot, item] {
           openSentenceSheet(
               context, card, QStringLiteral(u"تعديل سؤال إعادة الصياغة (Rewrite) رقم ") + QString::number(slot + 1),
               QStringLiteral("Original sentence with (word) at end"), textOf(item, "raw"),
               QStringLiteral(u"Rewritten Sentence (الجملة بعد إعادة الصياغة)"), textOf(item, "ans"),
               [context, slot](const QString &sentence, const QString &answer) {
                 context.edit([&](EditableExamState &e) { exam_edits::editRewrite(e, slot, sentence, answer); });
               });
         }},
        cue);
  }
  return card;
}

}  // namespace exam_editors
