// The reading comprehension card: the passage with the choice and open questions the paper
// prints for it; the passage bank, reading the passage aloud and the manual edit of the whole.
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <memory>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_edits.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_editors/bank_list_sheet.h"
#include "exam_editors/choice_fields.h"
#include "exam_editors/edit_sheet.h"
#include "exam_editors/editor_palette.h"
#include "exam_editors/editor_read_aloud.h"
#include "exam_editors/item_views.h"
#include "exam_editors/listen_button.h"
#include "exam_editors/section_card.h"
#include "exam_editors/section_editors.h"
#include "platform/core/arabic_count.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/text_role.h"

using exam_items::listOf;
using exam_items::textOf;

namespace exam_editors {

namespace {

// Holds how many choice and open questions the card and the edit sheet show. It is passed by
// value, so a sheet opened later still uses the counts its card was built with.
struct PassageShape {
  int choices = 0;
  int open = 0;
};

// Takes the counts from the section plan entry for this question number, and falls back to 2
// choice and 3 open questions when the plan has no such entry. The counts are copied out while the
// local plan is alive, so no pointer into it leaves the function.
PassageShape shapeOf(const EditableExamState &exam, int question) {
  const ExamSectionPlan plan = exam.sectionPlan();
  const PlannedQuestion *planned = plan.question(question);
  return planned ? PassageShape{planned->printedItems, planned->printedOpenItems} : PassageShape{2, 3};
}

QString questions(int count) { return arabicCount(count, arabic_nouns::question); }

// A shape without open questions gets its own wording, where the number of choices is also printed
// as the number of marks, one mark each. Otherwise the choices are labelled A and the open
// questions B.
QString subtitle(const PassageShape &shape) {
  if (shape.open == 0)
    return QStringLiteral(u"قطعة الفهم + ") + questions(shape.choices) + QStringLiteral(u" اختيار من متعدد فقط (") +
           arabicCount(shape.choices, arabic_nouns::mark) + QStringLiteral(")");
  // Two choices take a fixed Arabic dual phrase; any other count is worded by questions().
  const QString choices = shape.choices == 2 ? QStringLiteral(u"سؤالان اختياريان (A)")
                                             : questions(shape.choices) + QStringLiteral(u" اختيار من متعدد (A)");
  return QStringLiteral(u"قطعة الفهم + ") + choices + QStringLiteral(" + ") + questions(shape.open) +
         QStringLiteral(u" مقالية (B)");
}

// Follows the same three cases as subtitle(): choices only, exactly two, or a range. With 4
// choices beside open questions the last line gives "A1 - A4".
QString choicesHeading(const PassageShape &shape) {
  if (shape.open == 0)
    return QStringLiteral(u"أسئلة الاختيار من متعدد (") + questions(shape.choices) + QStringLiteral(" - ") +
           arabicCount(shape.choices, arabic_nouns::mark) + QStringLiteral("):");
  if (shape.choices == 2) return QStringLiteral(u"أولاً: سؤالان اختيار من متعدد (A1 & A2):");
  return QStringLiteral(u"أولاً: أسئلة الاختيار من متعدد (A1 - A%1):").arg(shape.choices);
}

// Runs from a button on a card built earlier, so it checks that the context is still alive before
// reading the exam. The entries keep the order of unit.passages, because the picked index goes
// straight to selectComprehension().
void openPassageBank(const EditorContext &context, QWidget *host) {
  if (!context.alive()) return;
  const EditableExamState &exam = context.exam();
  QList<BankEntry> entries;
  for (qsizetype i = 0; i < exam.unit.passages.size(); ++i) {
    const Json &item = exam.unit.passages.at(i);
    const QString title = textOf(item, "title").trimmed();
    QString text = textOf(item, "passage");
    // Only longer texts are cut: 80 characters stay whole, while 81 become the first 80 plus three
    // dots.
    if (text.size() > 80) text = text.left(80) + QStringLiteral("...");
    // A passage whose title is empty or only spaces is named by its place, counted from 1, and the
    // unit's English title.
    entries << BankEntry{
        title.isEmpty() ? QStringLiteral(u"القطعة رقم %1 (%2)").arg(i + 1).arg(exam.unit.unitTitleEn) : title, text,
        i == exam.selectedComprehensionIndex, QString()};
  }
  // The handler keeps its own copy of the context, since it runs after this function has returned.
  // The inner lambda borrows i, so the edit has to run before the handler ends.
  auto *sheet = new BankListSheet(QStringLiteral(u"اختر قطعة الفهم من بنك الوحدة:"), entries, [context](int i) {
    context.edit([&](EditableExamState &e) { e.selectComprehension(i); });
  });
  sheet->setMarkAccent(context.section.color);
  BankListSheet::open(host, sheet);
}

// Fills a sheet from a draft of the selected passage, then reads the same fields back into a new
// draft on save. The draft's lists, not the shape, decide how many question groups are drawn.
void openPassageSheet(const EditorContext &context, QWidget *host, const PassageShape &shape) {
  if (!context.alive()) return;
  const exam_edits::PassageDraft draft =
      exam_edits::passageDraft(context.exam().selectedComprehension, shape.choices, shape.open);
  auto *sheet = new EditSheet(QStringLiteral(u"تعديل قطعة الفهم وأسئلتها يدوياً"));
  sheet->setObjectName(QStringLiteral("passageSheet"));
  QLineEdit *title = sheet->addLine(QStringLiteral(u"Passage Title (عنوان القطعة)"), draft.title);
  QPlainTextEdit *passage = sheet->addText(QStringLiteral(u"Reading Passage Text (نص القطعة)"), draft.passage, 4);
  // Labels ask for a colour per theme; this one ignores the theme and returns the section colour,
  // which it holds by value because it can be called after this function ends.
  const auto sectionColor = [color = context.section.color](const ThemeColors &) { return color; };
  setLabelColor(sheet->addCaption(choicesHeading(shape)), sectionColor);
  QList<ChoiceFields *> choices;
  const QColor accent = context.section.color;
  for (qsizetype i = 0; i < draft.choices.size(); ++i) {
    QVBoxLayout *group = nullptr;
    QFrame *frame = itemBox(withAlpha(accent, 0.05), withAlpha(accent, 0.3), sheet, &group);
    // The question and its options are English, so the frame is laid out left to right inside the
    // Arabic sheet.
    frame->setLayoutDirection(Qt::LeftToRight);
    auto *fields = new ChoiceFields(
        QStringLiteral("MCQ Question ") + QString::number(i + 1), QString(), draft.choices.at(i),
        [](const QString &letter) { return letter + QStringLiteral(")"); }, frame, ChoiceFields::OptionLayout::cells);
    group->addWidget(fields);
    sheet->addWidget(frame);
    choices << fields;
  }
  QList<std::pair<QLineEdit *, QLineEdit *>> open;
  // The caption is added only when there are open questions, so a choices-only passage shows no
  // empty second part.
  if (!draft.open.isEmpty())
    setLabelColor(sheet->addCaption(QStringLiteral(u"ثانياً: أسئلة مقالية (") + questions(int(draft.open.size())) +
                                    QStringLiteral("):")),
                  sectionColor);
  for (qsizetype i = 0; i < draft.open.size(); ++i) {
    // Open questions go on from the choices: with 2 choices the first one is 2 + 0 + 1, so "Open
    // Question 3".
    const QString n = QString::number(shape.choices + i + 1);
    QLineEdit *q = sheet->addLine(QStringLiteral("Open Question ") + n, draft.open.at(i).question);
    QLineEdit *a = sheet->addLine(QStringLiteral("Model Answer ") + n, draft.open.at(i).answer);
    open << std::pair{q, a};
  }
  // The texts are read when the button is pressed, not when the sheet opens. Choices and open
  // pairs are appended in the order they were drawn, so each position in the saved draft matches
  // the question it came from.
  sheet->addSaveButton(QStringLiteral(u"حفظ قطعة الفهم وتحديث المعاينة"), context.section.color,
                       [context, title, passage, choices, open] {
                         exam_edits::PassageDraft saved{title->text(), passage->toPlainText(), {}, {}};
                         for (const ChoiceFields *c : choices) saved.choices << c->draft();
                         for (const auto &[q, a] : open) saved.open << exam_edits::QuestionAnswer{q->text(), a->text()};
                         context.edit([&](EditableExamState &e) { exam_edits::editPassage(e, saved); });
                       });
  EditSheet::open(host, sheet);
}

}  // namespace

// Draws the card from the exam as it stands now. The exam reference serves only this build; the
// actions capture the context and look the exam up again when tapped.
QWidget *buildPassageEditor(const EditorContext &context, QWidget *parent) {
  const EditableExamState &exam = context.exam();
  const int question = context.question(ExamSectionKind::readingPassage);
  const PassageShape shape = shapeOf(exam, question);
  auto *card = new SectionCard(context, question, subtitle(shape), parent);
  card->setObjectName(QStringLiteral("passageCard"));
  const EditorPalette palette = editorPalette(context.isDark);
  const Json &passage = exam.selectedComprehension;
  card->addHeaderAction(question);
  card->addAction(QStringLiteral("swap_horiz"), QStringLiteral(u"تبديل"),
                  [context] { context.edit([](EditableExamState &e) { e.swapComprehension(); }); });
  card->addAction(QStringLiteral("menu_book"), QStringLiteral(u"بنك القطع"),
                  [context, card] { openPassageBank(context, card); });
  // The read-aloud id is made of the grade, the unit and the passage index, so choosing another
  // passage gives another id.
  card->addActionWidget(
      listenButton(QStringLiteral(u"استماع للقطعة"), palette.rightAnswer.border,
                   EditorReadAloud::passageId(exam.unit.gradeId, exam.unit.unitNumber, exam.selectedComprehensionIndex),
                   textOf(passage, "passage"), context.isDark, card));
  card->addAction(QStringLiteral("edit"), QStringLiteral(u"تعديل يدوي"),
                  [context, card, shape] { openPassageSheet(context, card, shape); });

  const QColor accent = context.section.color;
  QVBoxLayout *column = nullptr;
  QFrame *box =
      itemBox(context.isDark ? palette.quietBox : withAlpha(accent, 0.07), withAlpha(accent, 0.3), card, &column);
  column->addWidget(englishText(textOf(passage, "passage"), box, TextRole::caption));
  card->body()->addWidget(box);
  const QList<Json> mcqs = listOf(passage, "mcqs");
  // Shows no more than the paper prints and no more than the passage has: a plan of 2 with 5
  // stored questions gives two rows, and with 1 stored question gives one.
  for (qsizetype i = 0; i < std::min<qsizetype>(shape.choices, mcqs.size()); ++i) {
    const Json &mcq = mcqs.at(i);
    const QStringList options = optionTexts(mcq);
    // The right option is a zero-based index: 2 prints as the letter c. options.value() gives an
    // empty text when the index lies outside the list, where at() would not allow it.
    const int right = exam_edits::rightOption(mcq);
    // The number goes in first, then the three texts in a single arg() call. That call replaces
    // its placeholders in one pass, so a "%3" inside a question is left as it is.
    card->body()->addWidget(englishText(QStringLiteral("A%1. %2  ➔ (%3) %4")
                                            .arg(i + 1)
                                            .arg(textOf(mcq, "q"), QString(QChar(u'a' + right)), options.value(right)),
                                        card, TextRole::caption));
  }
  const QList<Json> open = listOf(passage, "open");
  // The numbers continue from the choices here too, so after A1 and A2 the first open question is
  // B3. The planned count is used even if fewer choices were drawn above.
  for (qsizetype i = 0; i < std::min<qsizetype>(shape.open, open.size()); ++i)
    card->body()->addWidget(englishText(QStringLiteral("B%1. %2  ➔ Ans: %3")
                                            .arg(shape.choices + i + 1)
                                            .arg(textOf(open.at(i), "q"), textOf(open.at(i), "ans")),
                                        card, TextRole::caption, palette.modelAnswer));
  return card;
}

}  // namespace exam_editors
