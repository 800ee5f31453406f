// The set-book card: the third preparatory story block with its choice and open questions, or
// for the other grades the first story questions with the preparatory pair's story switch.
#include <QToolButton>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_edits.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_editors/editor_palette.h"
#include "exam_editors/item_views.h"
#include "exam_editors/section_card.h"
#include "exam_editors/section_editors.h"
#include "exam_editors/sentence_items.h"
#include "exam_generator/editor_decor.h"

using exam_items::listOf;
using exam_items::textOf;

namespace exam_editors {

namespace {

struct StoryChoice {
  QString title;
  QString label;
};

QList<StoryChoice> storyChoices(const QString &gradeId) {
  if (gradeId == u"prep1")
    return {{QStringLiteral("The Magic Classroom"), QStringLiteral(u"قصة 1: Magic Classroom")},
            {QStringLiteral("The Dream Team"), QStringLiteral(u"قصة 2: Dream Team")}};
  if (gradeId == u"prep2")
    return {{QStringLiteral("The Little Inventor"), QStringLiteral(u"قصة 1: Little Inventor")},
            {QStringLiteral("The Adventure of the Hidden Island"), QStringLiteral(u"قصة 2: Hidden Island")}};
  return {};
}

void openStoryOpenSheet(const EditorContext &context, QWidget *host, qint64 index) {
  if (!context.alive()) return;
  const QList<Json> open = listOf(context.exam().selectedStory, "open");
  if (index < 0 || index >= open.size()) return;
  openSentenceSheet(context, host, QStringLiteral(u"تعديل سؤال التفكير النقدي على القصة (B%1)").arg(index + 1),
                    QStringLiteral("Open Question Prompt"), textOf(open.at(index), "q"),
                    QStringLiteral(u"Model Answer (نموذج الإجابة)"), textOf(open.at(index), "ans"),
                    [context, index](const QString &q, const QString &a) {
                      context.edit([&](EditableExamState &e) { exam_edits::editStoryOpen(e, index, {q, a}); });
                    });
}

void addStoryBlock(SectionCard *card, const EditorContext &context) {
  const EditableExamState &exam = context.exam();
  const EditorPalette palette = editorPalette(context.isDark);
  const QColor accent = context.section.color;
  card->body()->addWidget(englishText(QStringLiteral("A) Choose the correct answer from a, b, c or d: (2 Marks)"), card,
                                      TextRole::tag, accent));
  const QList<Json> mcqs = listOf(exam.selectedStory, "mcqs");
  for (qsizetype i = 0; i < mcqs.size(); ++i) {
    auto *row = new QHBoxLayout;
    row->addWidget(numberBadge(int(i + 1), accent, card), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->addWidget(englishText(textOf(mcqs.at(i), "q"), card, TextRole::label));
    texts->addWidget(
        optionChips(optionTexts(mcqs.at(i)), {exam_edits::rightOption(mcqs.at(i))}, palette.rightAnswer, {}, card));
    row->addLayout(texts, 1);
    QWidget *edit = itemIconButton(
        accent, QStringLiteral("edit"), QStringLiteral(u"تعديل يدوي"),
        [context, card, i] { openStoryChoiceSheet(context, card, i); }, card);
    edit->setObjectName(QStringLiteral("editItemButton"));
    row->addWidget(edit, 0, Qt::AlignTop);
    card->body()->addLayout(row);
  }
  card->body()->addWidget(exam_generator::thinDivider(card));
  card->body()->addWidget(
      englishText(QStringLiteral("B) Answer the following questions: (2 Marks)"), card, TextRole::tag, accent));
  const QList<Json> open = listOf(exam.selectedStory, "open");
  for (qsizetype i = 0; i < open.size(); ++i)
    addSentenceRow(card, int(i + 3), textOf(open.at(i), "q"), textOf(open.at(i), "ans"),
                   {{}, {}, [context, card, i] { openStoryOpenSheet(context, card, i); }});
}

}  // namespace

QWidget *buildStoryEditor(const EditorContext &context, QWidget *parent) {
  const EditableExamState &exam = context.exam();
  const int question = context.question(ExamSectionKind::storyQuestions);
  const QString story = exam.assignedStoryName();
  const bool block = exam.family() == ExamGradeFamily::thirdPreparatory;
  auto *card = new SectionCard(context, question,
                               block ? QStringLiteral(u"سؤالان اختياري + سؤالان مقالي على قصة (") + story +
                                           QStringLiteral(u") تتضمن سؤال تفكير نقدي (4 درجات)")
                                     : QStringLiteral(u"3 أسئلة مقالية على قصة (") + story +
                                           QStringLiteral(u") تتضمن سؤال تفكير نقدي (3 درجات)"),
                               parent);
  card->setObjectName(QStringLiteral("storyCard"));
  if (block) {
    card->addAction(QStringLiteral("swap_horiz"), QStringLiteral(u"تبديل القصة"),
                    [context] { context.edit([](EditableExamState &e) { e.swapPrep3Story(); }); });
    card->addHeaderAction(question);
    addStoryBlock(card, context);
    return card;
  }
  const EditorPalette palette = editorPalette(context.isDark);
  for (const StoryChoice &choice : storyChoices(exam.unit.gradeId)) {
    const bool chosen = choice.title == story;
    QPushButton *button = card->addAction(
        chosen ? card->accent() : palette.muted, chosen ? QStringLiteral("check") : QStringLiteral("menu_book"),
        choice.label,
        [context, title = choice.title] { context.edit([&](EditableExamState &e) { e.switchAssignedStory(title); }); });
    button->setObjectName(chosen ? QStringLiteral("storyButtonChosen") : QStringLiteral("storyButton"));
  }
  card->addHeaderAction(question);
  const ExamSectionPlan plan = exam.sectionPlan();
  const PlannedQuestion *planned = plan.question(question);
  const qsizetype shown =
      planned && planned->printedItems > 0 ? planned->printedItems : exam.selectedPunctuationItems.size();
  for (qsizetype i = 0; i < std::min(shown, exam.selectedPunctuationItems.size()); ++i) {
    const Json &item = exam.selectedPunctuationItems.at(i);
    addSentenceRow(card, int(i + 1), textOf(item, "raw"), exam_edits::punctuationAnswer(item),
                   {[context, i] { context.edit([&](EditableExamState &e) { e.swapPunctuation(i); }); },
                    {},
                    [context, card, i] { openPunctuationSheet(context, card, i); }});
  }
  return card;
}

}  // namespace exam_editors
