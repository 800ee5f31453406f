// The dialogue card: the chosen dialogue with its numbered blanks and model answers; the next
// dialogue of the unit, reading it aloud and the manual edit of text and answers.
#include <QPushButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_edits.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_paper_text_lines.h"
#include "exam_editors/edit_sheet.h"
#include "exam_editors/editor_palette.h"
#include "exam_editors/editor_read_aloud.h"
#include "exam_editors/item_views.h"
#include "exam_editors/listen_button.h"
#include "exam_editors/section_card.h"
#include "exam_editors/section_editors.h"
#include "platform/core/arabic_count.h"
#include "platform/ui/app_theme.h"

using exam_items::textOf;

namespace exam_editors {

namespace {

// The blanks the form's dialogues have: four in the third preparatory grade, three in the first
// and second; elsewhere as many as the chosen dialogue answers.
int blanksOf(const EditableExamState &exam) {
  switch (exam.family()) {
    case ExamGradeFamily::thirdPreparatory:
      return 4;
    case ExamGradeFamily::preparatoryPair:
      return 3;
    default:
      // The other grades have no fixed number here, so the count follows the answers stored with
      // the chosen dialogue: five answers give five.
      return int(paper_text::textsOf(exam.selectedDialogue, "answers").size());
  }
}

// Opens the chosen dialogue for editing. The widgets work on a draft, so the exam changes only
// when the save button is pressed.
void openDialogueSheet(const EditorContext &context, QWidget *host) {
  if (!context.alive()) return;
  const exam_edits::DialogueDraft draft = exam_edits::dialogueDraft(context.exam().selectedDialogue);
  auto *sheet = new EditSheet(QStringLiteral(u"تعديل نص المحادثة ونموذج الإجابة"));
  sheet->setObjectName(QStringLiteral("dialogueSheet"));
  sheet->addCaption(QStringLiteral(u"نص المحادثة الكامل (استخدم (1) و (2) و (3) للفراغات):"));
  QPlainTextEdit *text = sheet->addText(QStringLiteral("Dialogue"), draft.text, 8);
  sheet->addCaption(QStringLiteral(u"الإجابات النموذجية لكل فراغ:"));
  QList<QLineEdit *> answers;
  // The draft decides how many answer fields there are; the sheet has no means to add or remove
  // one. Labels count from 1, so the answer at index 0 is "Answer (1)".
  for (qsizetype i = 0; i < draft.answers.size(); ++i)
    answers << sheet->addLine(QStringLiteral("Answer (%1)").arg(i + 1), draft.answers.at(i));
  sheet->addSaveButton(QStringLiteral(u"حفظ التعديلات وتحديث المعاينة"), context.section.color,
                       [context, text, answers] {
                         // Text and answers are read from the widgets on the click, not when the
                         // sheet opens. Answers are gathered in field order and blank ones are
                         // kept, so each stays with its own blank.
                         exam_edits::DialogueDraft saved{text->toPlainText(), {}};
                         for (const QLineEdit *a : answers) saved.answers << a->text();
                         // The inner lambda refers to the local draft by reference, so it has to
                         // run before edit returns.
                         context.edit([&](EditableExamState &e) { exam_edits::editDialogue(e, saved); });
                       });
  EditSheet::open(host, sheet);
}

}  // namespace

// Lays out the chosen dialogue as text followed by its numbered answers. The heading's count of
// blanks comes from blanksOf, while the answer rows below follow the draft, so the two numbers
// have separate sources.
QWidget *buildDialogueEditor(const EditorContext &context, QWidget *parent) {
  const EditableExamState &exam = context.exam();
  const int question = context.question(ExamSectionKind::dialogue);
  const int marks = exam.question(question).marks;
  auto *card = new SectionCard(context, question,
                               QStringLiteral(u"محادثة متكاملة (") + arabicCount(blanksOf(exam), arabic_nouns::blank) +
                                   QStringLiteral(u" و") + arabicCount(marks, arabic_nouns::mark) +
                                   QStringLiteral(u") مطابقة لمواصفات الوزارة 2026/2027"),
                               parent);
  card->setObjectName(QStringLiteral("dialogueCard"));
  const Json &dialogue = exam.selectedDialogue;
  // The edit sheet makes its draft with this same function, so the card and the sheet present the
  // dialogue in the same form. The read-aloud button also gets its text from here.
  const exam_edits::DialogueDraft shown = exam_edits::dialogueDraft(dialogue);
  const QColor accent = context.section.color;
  // This callback needs only the context, since swapping opens no sheet; the manual edit also
  // takes the card, as the host of its sheet.
  card->addAction(QStringLiteral("swap_horiz"), QStringLiteral(u"تبديل النموذج"),
                  [context] { context.edit([](EditableExamState &e) { e.swapDialogue(); }); });
  card->addAction(QStringLiteral("edit"), QStringLiteral(u"تعديل يدوي"),
                  [context, card] { openDialogueSheet(context, card); });
  // Grade, unit and index together tell one dialogue from another for the read-aloud button. Grade
  // "prep1", unit 3 and index 0 give "dialogue_prep1_u3_0"; without the unit, the first dialogues
  // of two units would share a key.
  const QString key = QStringLiteral("dialogue_%1_u%2_%3")
                          .arg(exam.unit.gradeId)
                          .arg(exam.unit.unitNumber)
                          .arg(exam.selectedDialogueIndex);
  card->addActionWidget(listenButton(QStringLiteral(u"استماع للمحادثة"), accent, EditorReadAloud::dialogueId(key),
                                     shown.text, context.isDark, card));
  card->addHeaderAction(question);

  const EditorPalette palette = editorPalette(context.isDark);
  QVBoxLayout *column = nullptr;
  // Dark mode takes the palette's own quiet fill in place of the faint accent tint; the border is
  // the accent in both modes.
  QFrame *box =
      itemBox(context.isDark ? palette.quietBox : withAlpha(accent, 0.07), withAlpha(accent, 0.4), card, &column);
  QLabel *text = englishText(shown.text, box, TextRole::label);
  column->addWidget(text);
  card->body()->addWidget(box);
  card->body()->addWidget(
      englishText(QStringLiteral(u"Model Answers (إجابات نموذجية مقترحة):"), card, TextRole::tag, accent));
  // Each row pairs a badge counted from 1 with its answer. A dialogue without answers leaves just
  // the heading above.
  for (qsizetype i = 0; i < shown.answers.size(); ++i) {
    auto *row = new QHBoxLayout;
    // The badge is held at the top so that it stays beside the first line when an answer takes
    // several. The stretch on the answer gives it the remaining width.
    row->addWidget(numberBadge(int(i + 1), accent, card), 0, Qt::AlignTop);
    row->addWidget(englishText(shown.answers.at(i), card, TextRole::caption), 1);
    // The row layout is created without a parent; adding it to the body hands over its ownership.
    card->body()->addLayout(row);
  }
  return card;
}

}  // namespace exam_editors
