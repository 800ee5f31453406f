#include "assignments_screens/bank_question_dialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "assignments/bank_question_extraction.h"
#include "platform/core/clock.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/text_length_counter.h"
#include "timetable_screens/office_dialog_frame.h"

namespace {
QPushButton *bankDialogButtons(QDialog *dialog, QVBoxLayout *layout, const QString &confirm, const QString &prefix) {
  auto *buttons = new QHBoxLayout;
  auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), dialog);
  cancel->setObjectName(prefix + QStringLiteral("Cancel"));
  auto *save = new QPushButton(confirm, dialog);
  save->setObjectName(prefix + QStringLiteral("Save"));
  save->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  layout->addLayout(buttons);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return save;
}

QLineEdit *bankLine(QDialog *dialog, QVBoxLayout *layout, const QString &label, const QString &name) {
  layout->addWidget(new QLabel(label, dialog));
  auto *field = new QLineEdit(dialog);
  field->setObjectName(name);
  layout->addWidget(field);
  return field;
}
}  // namespace

namespace bank_question_dialogs {
QCoro::Task<std::optional<CustomTeacherQuestion>> askQuestion(QWidget *context) {
  const OfficeDialogFrame dialogFrame =
      officeDialogFrame(context, QStringLiteral("addQuestionDialog"), QStringLiteral(u"إضافة سؤال لبنكك الشخصي"));
  QDialog *dialog = dialogFrame.dialog;
  QVBoxLayout *frame = dialogFrame.layout;
  // The fields scroll when the window is short; the buttons stay under them.
  auto *scroll = new QScrollArea(dialog);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto *fields = new QWidget(scroll);
  auto *layout = new QVBoxLayout(fields);
  layout->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(fields);
  frame->addWidget(scroll, 1);
  layout->addWidget(new QLabel(QStringLiteral(u"نوع السؤال"), dialog));
  auto *kind = new QComboBox(dialog);
  kind->setObjectName(QStringLiteral("questionKind"));
  for (CustomQuestionKind k : custom_question_kind::all) kind->addItem(custom_question_kind::label(k));
  layout->addWidget(kind);
  layout->addWidget(new QLabel(QStringLiteral(u"نص السؤال *"), dialog));
  auto *prompt = new QPlainTextEdit(dialog);
  prompt->setObjectName(QStringLiteral("questionPrompt"));
  prompt->setFixedHeight(prompt->fontMetrics().lineSpacing() * 2 + 16);
  layout->addWidget(prompt);
  auto *optionsBox = new QWidget(dialog);
  auto *optionsLayout = new QVBoxLayout(optionsBox);
  optionsLayout->setContentsMargins(0, 0, 0, 0);
  QList<QLineEdit *> options;
  for (const QChar letter : QStringLiteral("ABCD")) {
    optionsLayout->addWidget(new QLabel(QStringLiteral(u"خيار ") + letter, optionsBox));
    auto *field = new QLineEdit(optionsBox);
    field->setObjectName(QStringLiteral("option") + letter);
    optionsLayout->addWidget(field);
    options << field;
  }
  layout->addWidget(optionsBox);
  QObject::connect(kind, &QComboBox::currentIndexChanged, optionsBox,
                   [optionsBox](int index) { optionsBox->setVisible(index == 0); });
  QLineEdit *answer = bankLine(dialog, layout, QStringLiteral(u"الإجابة الصحيحة *"), QStringLiteral("questionAnswer"));
  QLineEdit *notes =
      bankLine(dialog, layout, QStringLiteral(u"شرح أو قاعدة (اختياري)"), QStringLiteral("questionNotes"));
  if (context && context->window())
    scroll->setMinimumHeight(std::min(fields->sizeHint().height(), context->window()->height() - 260));
  QPushButton *save = bankDialogButtons(dialog, frame, QStringLiteral(u"حفظ في بنكي"), QStringLiteral("question"));
  QObject::connect(save, &QPushButton::clicked, dialog, [=] {
    const QString text = prompt->toPlainText().trimmed();
    const QString key = answer->text().trimmed();
    if (text.isEmpty() || key.isEmpty()) return;
    CustomTeacherQuestion q;
    q.id = QStringLiteral("myq_") + QString::number(Clock::nowMs());
    q.kind = custom_question_kind::all[std::max(0, kind->currentIndex())];
    q.prompt = text;
    if (q.kind == CustomQuestionKind::mcq) {
      for (QLineEdit *option : options)
        if (!option->text().trimmed().isEmpty()) q.options << option->text().trimmed();
    }
    q.answer = key;
    q.notesAr = notes->text().trimmed();
    q.createdAtIso = Clock::isoLocal(Clock::now());
    DialogHelper::finish(dialog, q);
  });
  co_return co_await DialogHelper::ask<CustomTeacherQuestion>(dialog);
}

QCoro::Task<std::optional<QString>> askText(QWidget *context) {
  const OfficeDialogFrame dialogFrame = officeDialogFrame(context, QStringLiteral("extractDialog"),
                                                          QStringLiteral(u"استخراج أسئلة من نص بالذكاء الاصطناعي"));
  QDialog *dialog = dialogFrame.dialog;
  QVBoxLayout *layout = dialogFrame.layout;
  layout->addWidget(new QLabel(QStringLiteral(u"الصق نص درس أو قطعة إنجليزية هنا"), dialog));
  auto *text = new QPlainTextEdit(dialog);
  text->setObjectName(QStringLiteral("extractText"));
  text->setFixedHeight(text->fontMetrics().lineSpacing() * 6 + 16);
  layout->addWidget(text);
  layout->addWidget(new TextLengthCounter(text, bank_question_extraction::kPastedTextMaxChars, dialog));
  QPushButton *go = bankDialogButtons(dialog, layout, QStringLiteral(u"استخراج وحفظ"), QStringLiteral("extract"));
  QObject::connect(go, &QPushButton::clicked, dialog,
                   [dialog, text] { DialogHelper::finish(dialog, text->toPlainText().trimmed()); });
  co_return co_await DialogHelper::ask<QString>(dialog);
}
}  // namespace bank_question_dialogs
