#include "timetable_screens/parent_message_phone_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/bidi_text.h"
#include "platform/ui/dialog_helper.h"
#include "teacher_accounts/whatsapp_launch_helper.h"
#include "timetable_screens/office_dialog_frame.h"
#include "platform/ui/style_role.h"

namespace parent_message_phone_dialog {

QCoro::Task<std::optional<QString>> ask(QWidget *context, GroupStudent student, bool sendAfterSave) {
  const OfficeDialogFrame frame =
      officeDialogFrame(context, QStringLiteral("parentPhoneDialog"), QStringLiteral(u"رقم ولي أمر: ") + student.name);
  QDialog *dialog = frame.dialog;
  QVBoxLayout *layout = frame.layout;
  layout->addWidget(new QLabel(QStringLiteral(u"رقم الواتساب"), dialog));
  auto *field = new QLineEdit(student.parentPhone, dialog);
  field->setObjectName(QStringLiteral("parentPhoneField"));
  field->setPlaceholderText(QStringLiteral("01012345678"));
  field->setLayoutDirection(Qt::LeftToRight);
  field->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  layout->addWidget(field);
  auto *problem = new QLabel(dialog);
  problem->setObjectName(QStringLiteral("parentPhoneProblem"));
  setStyleRole(problem, StyleRole::errorText);
  problem->setWordWrap(true);
  const auto showProblem = [problem](const QString &reason) {
    problem->setText(bidi::isolateRuns(reason, bidi::Direction::rightToLeft));
    problem->setVisible(!reason.isEmpty());
  };
  // A stored number that cannot open a chat says why as the dialog opens.
  if (!student.parentPhone.trimmed().isEmpty())
    showProblem(WhatsAppLaunchHelper::parentNumber(student.parentPhone).refusal);
  else
    problem->hide();
  layout->addWidget(problem);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), dialog);
  cancel->setObjectName(QStringLiteral("parentPhoneCancel"));
  buttons->addWidget(cancel);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  if (sendAfterSave) {
    auto *share = new QPushButton(QStringLiteral(u"اختر من واتساب"), dialog);
    share->setObjectName(QStringLiteral("parentPhoneShareOnly"));
    buttons->addWidget(share);
    QObject::connect(share, &QPushButton::clicked, dialog, [dialog] { DialogHelper::finish(dialog, kShareOnly); });
  }
  auto *save = new QPushButton(sendAfterSave ? QStringLiteral(u"حفظ وإرسال") : QStringLiteral(u"حفظ الرقم"), dialog);
  save->setObjectName(QStringLiteral("parentPhoneSave"));
  save->setDefault(true);
  buttons->addWidget(save);
  layout->addLayout(buttons);
  QObject::connect(save, &QPushButton::clicked, dialog, [dialog, field, showProblem] {
    const QString typed = field->text().trimmed();
    if (typed.isEmpty()) return;
    // A number that cannot open a chat would only fail later, when a message is sent; one
    // with a stray letter would open a chat with somebody else.
    if (const QString refusal = WhatsAppLaunchHelper::parentNumber(typed).refusal; !refusal.isEmpty()) {
      showProblem(refusal);
      return;
    }
    DialogHelper::finish(dialog, typed);
  });
  QObject::connect(field, &QLineEdit::textEdited, problem, &QLabel::hide);
  co_return co_await DialogHelper::ask<QString>(dialog);
}

}  // namespace parent_message_phone_dialog
