// The listening card, its group picker and the sheet that rewrites the whole question.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_edits.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_editors/bank_list_sheet.h"
#include "exam_editors/edit_sheet.h"
#include "exam_editors/editor_palette.h"
#include "exam_editors/item_views.h"
#include "exam_editors/section_card.h"
#include "exam_editors/section_editors.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"

using exam_edits::ListeningMode;
using exam_items::textOf;

namespace exam_editors {

namespace {

// Two lines of a subtitle, roughly.
QString firstLines(const QString &text, int characters) {
  const QString flat = text.simplified();
  return flat.size() > characters ? flat.left(characters) + QStringLiteral("…") : flat;
}

void styleTrueFalse(QPushButton *chip, bool isTrue, const EditorPalette &palette) {
  const QColor c = isTrue ? palette.trueMark : palette.falseMark;
  chip->setText(isTrue ? QStringLiteral("True") : QStringLiteral("False"));
  applyAccentLook(chip, c, AccentLook::tinted, {}, 12, AccentPadding::mini);
}

void openGroupPicker(const EditorContext &context, QWidget *host) {
  if (!context.alive()) return;
  const EditableExamState &exam = context.exam();
  QList<BankEntry> entries;
  for (qsizetype i = 0; i < exam.unit.listening.size(); ++i) {
    const Json &group = exam.unit.listening.at(i);
    const QString name = textOf(group, "name");
    entries << BankEntry{name.isEmpty() ? QStringLiteral(u"نموذج الاستماع رقم ") + QString::number(i + 1) : name,
                         firstLines(textOf(group, "material"), 140), i == exam.selectedListeningIndex, QString()};
  }
  BankListSheet::open(host,
                      new BankListSheet(QStringLiteral(u"اختر نص الاستماع من بنك الوحدة:"), entries, [context](int i) {
                        context.edit([&](EditableExamState &e) { exam_edits::pickListeningGroup(e, i); });
                      }));
}

}  // namespace

void openListeningSheet(const EditorContext &context, QWidget *host, int titleQuestion) {
  if (!context.alive()) return;
  const EditableExamState &exam = context.exam();
  const ListeningMode mode = exam_edits::listeningMode(exam.unit.gradeId);
  const exam_edits::ListeningDraft draft = exam_edits::listeningDraft(exam, titleQuestion);
  const EditorPalette palette = editorPalette(context.isDark);

  auto *sheet = new EditSheet(QStringLiteral(u"تعديل سؤال الاستماع بالكامل يدوياً"));
  sheet->setObjectName(QStringLiteral("listeningSheet"));
  QLineEdit *title = sheet->addLine(QStringLiteral("Question Header Title"), draft.title);
  QPlainTextEdit *script = sheet->addText(QStringLiteral(u"Listening Script (نص الاستماع)"), draft.script, 3);
  sheet->addCaption(
      mode == ListeningMode::completion ? QStringLiteral(u"جمل الاستماع للأول الإعدادي (3 جمل إكمال بكلمة واحدة):")
      : mode == ListeningMode::openQuestion ? QStringLiteral(u"أسئلة الاستماع للثاني الإعدادي (3 أسئلة مفتوحة):")
                                            : QStringLiteral(u"جمل الاستماع (حدد الإجابة T/F):"));
  // The sentences, and the answers as the sheet holds them until it is saved.
  auto answers = std::make_shared<QStringList>();
  QList<QLineEdit *> sentences;
  for (qsizetype i = 0; i < draft.items.size(); ++i) {
    const QString n = QString::number(i + 1);
    QBoxLayout *row = sheet->addRow();
    const QString label = mode == ListeningMode::completion
                              ? QStringLiteral("Sentence %1 (Complete with 1 word)").arg(n)
                          : mode == ListeningMode::openQuestion ? QStringLiteral("Question %1 (Open Question)").arg(n)
                                                                : QStringLiteral("Sentence %1 (T/F)").arg(n);
    sentences << sheet->addLine(label, draft.items.at(i).question, row, 1);
    *answers << draft.items.at(i).answer;
    if (mode == ListeningMode::trueFalse) {
      auto *chip = new QPushButton(sheet);
      chip->setObjectName(QStringLiteral("trueFalseChip"));
      chip->setCursor(Qt::PointingHandCursor);
      styleTrueFalse(chip, (*answers)[i] == u"True", palette);
      QObject::connect(chip, &QPushButton::clicked, chip, [chip, answers, i, palette] {
        (*answers)[i] = (*answers)[i] == u"True" ? QStringLiteral("False") : QStringLiteral("True");
        styleTrueFalse(chip, (*answers)[i] == u"True", palette);
      });
      row->addWidget(chip, 0, Qt::AlignBottom);
    } else {
      QLineEdit *answer = sheet->addLine(
          mode == ListeningMode::completion ? QStringLiteral("Target word") : QStringLiteral("Model Ans"),
          draft.items.at(i).answer, row);
      answer->parentWidget()->setFixedWidth(mode == ListeningMode::completion ? 105 : 150);
      answer->setCursorPosition(answer->text().size());
      QObject::connect(answer, &QLineEdit::textChanged, answer,
                       [answers, i](const QString &text) { (*answers)[i] = text.trimmed(); });
    }
  }
  sheet->addSaveButton(
      QStringLiteral(u"حفظ وتحديث المعاينة فوراً"), context.section.color,
      [context, titleQuestion, title, script, sentences, answers] {
        exam_edits::ListeningDraft saved{title->text(), script->toPlainText(), {}};
        for (qsizetype i = 0; i < sentences.size(); ++i)
          saved.items << exam_edits::QuestionAnswer{sentences.at(i)->text(), answers->at(i)};
        context.edit([&](EditableExamState &e) { exam_edits::editListening(e, titleQuestion, saved); });
      });
  EditSheet::open(host, sheet);
}

QWidget *buildListeningEditor(const EditorContext &context, QWidget *parent) {
  const EditableExamState &exam = context.exam();
  const int question = context.question(ExamSectionKind::listening);
  auto *card = new SectionCard(
      context, question, QStringLiteral(u"اضغط على True/False لعكس الإجابة فوراً، أو عدّل النص والجمل يدوياً"), parent);
  card->setObjectName(QStringLiteral("listeningCard"));
  card->addAction(QStringLiteral("swap_horiz"), QStringLiteral(u"تبديل"),
                  [context] { context.edit([](EditableExamState &e) { e.swapListening(); }); });
  card->addAction(QStringLiteral("menu_book"), QStringLiteral(u"بنك الوحدة"),
                  [context, card] { openGroupPicker(context, card); });
  card->addAction(QStringLiteral("edit"), QStringLiteral(u"تعديل يدوي"),
                  [context, card, question] { openListeningSheet(context, card, question); });

  const EditorPalette palette = editorPalette(context.isDark);
  const QColor accent = context.section.color;
  QVBoxLayout *scriptColumn = nullptr;
  QFrame *scriptBox = itemBox(withAlpha(accent, 0.08), withAlpha(accent, 0.3), card, &scriptColumn);
  scriptColumn->addWidget(
      englishText(QStringLiteral("Script: ") + exam.getListeningMaterialText(), scriptBox, TextRole::caption));
  card->body()->addWidget(scriptBox);

  const ListeningMode mode = exam_edits::listeningMode(exam.unit.gradeId);
  for (qsizetype i = 0; i < exam.listeningQuestions.size(); ++i) {
    const Json &item = exam.listeningQuestions.at(i);
    auto *row = new QHBoxLayout;
    row->addWidget(numberBadge(int(i + 1), accent, card), 0, Qt::AlignTop);
    row->addWidget(englishText(textOf(item, "q"), card), 1);
    if (mode == ListeningMode::trueFalse) {
      const bool isTrue = exam_edits::listeningAnswerIsTrue(item);
      auto *mark = new QPushButton(isTrue ? QStringLiteral("T") : QStringLiteral("F"), card);
      mark->setObjectName(QStringLiteral("trueFalseMark"));
      mark->setCursor(Qt::PointingHandCursor);
      mark->setFixedSize(32, 28);
      applyAccentLook(mark, isTrue ? palette.trueMark : palette.falseMark, AccentLook::outlined, {}, 6,
                      AccentPadding::none);
      QObject::connect(mark, &QPushButton::clicked, mark, [context, i] {
        context.edit([&](EditableExamState &e) { exam_edits::toggleListeningAnswer(e, i); });
      });
      row->addWidget(mark);
    } else {
      const QString tag =
          (mode == ListeningMode::openQuestion ? QStringLiteral("Model Ans: ") : QStringLiteral("Word: ")) +
          textOf(item, "ans");
      row->addWidget(englishText(tag, card, TextRole::tag, accent));
    }
    card->body()->addLayout(row);
  }
  return card;
}

}  // namespace exam_editors
