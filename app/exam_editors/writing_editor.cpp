// The writing card: the chosen topic with its guiding words and model paragraph, the unit's
// topic sheet, reading the model aloud, the preparatory instruction chips and the manual edit
// of the whole question.
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_edits.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_paper_text_lines.h"
#include "exam_editors/bank_list_sheet.h"
#include "exam_editors/edit_sheet.h"
#include "exam_editors/editor_palette.h"
#include "exam_editors/editor_read_aloud.h"
#include "exam_editors/item_views.h"
#include "exam_editors/listen_button.h"
#include "exam_editors/section_card.h"
#include "exam_editors/section_editors.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/style_role.h"

using exam_items::textOf;
using paper_text::textsOf;

namespace exam_editors {

namespace {

struct InstructionChip {
  QString label;
  QString icon;
  QString instruction;
};

// The preparatory grades choose what their writing question asks for.
QList<InstructionChip> instructionChips(const QString &gradeId) {
  if (gradeId == u"prep3")
    return {{QStringLiteral(u"فقرة (Paragraph)"), QStringLiteral("article"),
             QStringLiteral("7. Write a paragraph of ONE HUNDRED and TEN (110) words on:")},
            {QStringLiteral(u"إيميل (Email)"), QStringLiteral("mail"),
             QStringLiteral("7. Write an email of ONE HUNDRED and TEN (110) words:")},
            {QStringLiteral(u"فقرة أو إيميل"), QStringLiteral("swap_horiz"),
             QStringLiteral("7. Write a paragraph or an email of ONE HUNDRED and TEN (110) words:")}};
  if (gradeId == u"prep2")
    return {{QStringLiteral(u"فقرة (Paragraph)"), QStringLiteral("article"),
             QStringLiteral("8. Write a paragraph of ONE HUNDRED (100) words on:")},
            {QStringLiteral(u"إيميل (Email)"), QStringLiteral("mail"),
             QStringLiteral("8. Write an EMAIL of ONE HUNDRED (100) words on:")}};
  if (gradeId == u"prep1")
    return {{QStringLiteral(u"فقرة (Paragraph)"), QStringLiteral("article"),
             QStringLiteral("8. Write a paragraph of NINETY (90) words on:")},
            {QStringLiteral(u"إيميل (Email)"), QStringLiteral("mail"),
             QStringLiteral("8. Write an email of NINETY (90) words:")}};
  return {};
}

// The prep3 chip the title already asks for: paragraph, e-mail or either; -1 for none.
int highlightedChip(const QString &gradeId, const QString &title) {
  if (gradeId != u"prep3") return -1;
  const QString lower = title.toLower();
  const bool paragraph = lower.contains(QStringLiteral("paragraph"));
  const bool email = lower.contains(QStringLiteral("email"));
  if (paragraph && email) return 2;
  if (paragraph) return 0;
  if (email) return 1;
  return -1;
}

QString lengthLabel(const QString &g) {
  if (g == u"sec1") return QStringLiteral(u"150 كلمة");
  if (g == u"sec2" || g == u"sec2_gen" || g == u"sec2_bac") return QStringLiteral(u"180 كلمة");
  if (g == u"prep3") return QStringLiteral(u"110 كلمة");
  if (g == u"prep2") return QStringLiteral(u"100 كلمة");
  if (g == u"prep1") return QStringLiteral(u"90 كلمة");
  if (g == u"p6") return QStringLiteral(u"60 كلمة (عنصران)");
  if (g == u"p5") return QStringLiteral(u"40 كلمة (3 عناصر)");
  return QStringLiteral(u"4 جمل / 20 كلمة");
}

bool withoutGuidingWords(const QString &g) {
  return g.startsWith(QStringLiteral("prep")) || g == u"sec1" || g == u"sec2" || g == u"sec2_gen" || g == u"sec2_bac";
}

void openTopicPicker(const EditorContext &context, QWidget *host) {
  if (!context.alive()) return;
  const EditableExamState &exam = context.exam();
  QList<BankEntry> entries;
  for (qsizetype i = 0; i < exam.unit.writing.size(); ++i) {
    const Json &topic = exam.unit.writing.at(i);
    entries << BankEntry{textOf(topic, "title"),
                         QStringLiteral(u"الكلمات: ") + textsOf(topic, "guiding").join(QStringLiteral(" - ")),
                         i == exam.selectedParagraphIndex, QString()};
  }
  auto *sheet = new BankListSheet(QStringLiteral(u"اختر موضوع البراجراف من بنك الوحدة:"), entries, [context](int i) {
    context.edit([&](EditableExamState &e) { e.selectParagraph(i); });
  });
  sheet->setMarkAccent(context.section.color);  // the writing section's red
  BankListSheet::open(host, sheet);
}

void openWritingSheet(const EditorContext &context, QWidget *host, int question) {
  if (!context.alive()) return;
  const EditableExamState &exam = context.exam();
  const QString grade = exam.unit.gradeId;
  const exam_edits::WritingDraft draft = exam_edits::writingDraft(exam, question);
  auto *sheet = new EditSheet(QStringLiteral(u"تعديل سؤال البراجراف بالكامل يدوياً"));
  sheet->setObjectName(QStringLiteral("writingSheet"));
  QLineEdit *instruction = sheet->addLine(QStringLiteral("Question Instruction Header"), draft.instruction);
  if (grade == u"prep3") {
    QBoxLayout *chips = sheet->addRow();
    for (const InstructionChip &chip : instructionChips(grade)) {
      auto *button = new QPushButton(chip.label, sheet);
      setStyleRole(button, StyleRole::chip);
      button->setCursor(Qt::PointingHandCursor);
      QObject::connect(button, &QPushButton::clicked, instruction,
                       [instruction, text = chip.instruction] { instruction->setText(text); });
      chips->addWidget(button);
    }
    chips->addStretch(1);
  }
  QBoxLayout *row = sheet->addRow();
  QLineEdit *topic = sheet->addLine(QStringLiteral("Topic Title / Prompt"), draft.topic, row, 3);
  // Digits only; the count is kept within 3 to 10 when it is saved.
  QLineEdit *lines = sheet->addLine(QStringLiteral(u"عدد السطور"), draft.lines, row, 1);
  lines->setObjectName(QStringLiteral("writingLinesField"));
  lines->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(u"[0-9٠-٩۰-۹]*")), lines));
  // The three guiding words stay in the topic also where the grade prints none, so the hidden
  // fields carry them through a save.
  QList<QLineEdit *> guiding;
  const bool showGuiding = !grade.startsWith(QStringLiteral("prep"));
  if (showGuiding) sheet->addCaption(QStringLiteral(u"الكلمات الاسترشادية الثلاث (للمرحلة الابتدائية فقط):"));
  QBoxLayout *guidingRow = showGuiding ? sheet->addRow() : nullptr;
  for (qsizetype k = 0; k < draft.guiding.size(); ++k) {
    if (showGuiding) {
      guiding << sheet->addLine(QStringLiteral("Word ") + QString::number(k + 1), draft.guiding.at(k), guidingRow, 1);
    } else {
      auto *kept = new QLineEdit(draft.guiding.at(k), sheet);
      kept->hide();
      guiding << kept;
    }
  }
  QPlainTextEdit *sample =
      sheet->addText(QStringLiteral(u"Sample Model Paragraph (نموذج إجابة البراجراف)"), draft.sample, 3);
  sheet->addSaveButton(
      QStringLiteral(u"حفظ وتحديث المعاينة"), context.section.color,
      [context, question, instruction, topic, lines, guiding, sample] {
        exam_edits::WritingDraft saved{instruction->text(), topic->text(), lines->text(), {}, sample->toPlainText()};
        for (const QLineEdit *g : guiding) saved.guiding << g->text();
        context.edit([&](EditableExamState &e) { exam_edits::editWriting(e, question, saved); });
      });
  EditSheet::open(host, sheet);
}

}  // namespace

QWidget *buildWritingEditor(const EditorContext &context, QWidget *parent) {
  const EditableExamState &exam = context.exam();
  const QString grade = exam.unit.gradeId;
  const int question = context.question(ExamSectionKind::writing);
  const QString label = lengthLabel(grade);
  const QString hint =
      withoutGuidingWords(grade)
          ? QStringLiteral(u"كتابة ") + label + QStringLiteral(u" بدون عناصر استرشادية")
          : QStringLiteral(u"كتابة ") + label + QStringLiteral(u" باستخدام الكلمات والعناصر الاسترشادية");
  auto *card = new SectionCard(context, question, hint, parent);
  card->setObjectName(QStringLiteral("writingCard"));
  const Json &topic = exam.selectedParagraph;
  const QColor accent = context.section.color;
  card->addAction(QStringLiteral("menu_book"), QStringLiteral(u"بنك الموضوعات"),
                  [context, card] { openTopicPicker(context, card); });
  card->addActionWidget(
      listenButton(QStringLiteral(u"استماع للنموذج"), accent,
                   EditorReadAloud::paragraphId(grade, exam.unit.unitNumber, exam.selectedParagraphIndex),
                   textOf(topic, "sample"), context.isDark, card));
  card->addAction(QStringLiteral("edit"), QStringLiteral(u"تعديل يدوي"),
                  [context, card, question] { openWritingSheet(context, card, question); });
  card->addHeaderAction(question);

  const QList<InstructionChip> chips = instructionChips(grade);
  if (!chips.isEmpty()) {
    auto *row = new QWidget(card);
    auto *flow = new FlowLayout(row, 6, 4);
    const int highlighted = highlightedChip(grade, exam_edits::headingTitle(exam, question));
    for (int k = 0; k < chips.size(); ++k) {
      QPushButton *chip = miniActionButton(
          accent, chips.at(k).icon, chips.at(k).label,
          [context, question, text = chips.at(k).instruction] {
            context.edit([&](EditableExamState &e) { exam_edits::setHeadingTitle(e, question, text); });
          },
          row);
      chip->setObjectName(k == highlighted ? QStringLiteral("instructionChipOn") : QStringLiteral("instructionChip"));
      restyleMiniButton(chip, accent, chips.at(k).icon, k == highlighted);
      flow->addWidget(chip);
    }
    card->body()->addWidget(row);
  }
  card->body()->addWidget(englishText(QStringLiteral("Topic: \"") + textOf(topic, "title") + QStringLiteral("\""), card,
                                      TextRole::label, accent));
  const QStringList guiding = textsOf(topic, "guiding");
  if (!grade.startsWith(QStringLiteral("prep")) && !guiding.isEmpty())
    card->body()->addWidget(
        englishText(QStringLiteral("Guiding words: [ ") + guiding.join(QStringLiteral("  -  ")) + QStringLiteral(" ]"),
                    card, TextRole::tag));
  const QString sample = textOf(topic, "sample");
  if (!sample.isEmpty())
    card->body()->addWidget(englishText(QStringLiteral("Model Paragraph: ") + sample, card, TextRole::caption));
  return card;
}

}  // namespace exam_editors
