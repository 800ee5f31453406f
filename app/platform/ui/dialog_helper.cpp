#include "platform/ui/dialog_helper.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/modal_link.h"
#include "platform/ui/prompt_fit.h"
#include "platform/ui/style_role.h"
#include "platform/ui/text_role.h"

void DialogHelper::open(QDialog *dialog, ModalOutcome *outcome, bool resultCodeIsValue) {
  if (!dialog) {
    outcome->dismiss();
    return;
  }
  new ModalLink(dialog, outcome);
  QObject::connect(dialog, &QDialog::finished, outcome, [outcome, resultCodeIsValue](int code) {
    if (resultCodeIsValue) {
      outcome->resolve(code);
    } else {
      outcome->dismiss();
    }
  });
  QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
  prompt_fit::widenForPrompts(dialog);
  dialog->open();
  prompt_fit::tipCutPrompts(dialog);
}

QCoro::Task<int> DialogHelper::run(QDialog *dialog) {
  ModalOutcome outcome;
  open(dialog, &outcome, true);
  co_await outcome.wait();
  co_return outcome.take<int>().value_or(QDialog::Rejected);
}

void DialogHelper::close(QWidget *from, std::any value) {
  ModalLink *link = ModalLink::find(from);
  if (!link) return;
  auto *dialog = qobject_cast<QDialog *>(link->parent());
  if (!dialog) return;
  if (link->outcome()) link->outcome()->resolve(std::move(value));
  dialog->accept();
}

QCoro::Task<bool> DialogHelper::confirm(QWidget *parent, const QString &title, const QString &message,
                                        const QString &confirmLabel, bool destructive, const QString &noLabel) {
  auto *dialog = new QDialog(parent);
  dialog->setWindowTitle(title);
  auto *layout = new QVBoxLayout(dialog);
  // The title heads the dialog itself: the desktop's title bar cuts a long one to the dialog's
  // width ("تسجيل الخر ...اب الطالب").
  if (!title.isEmpty()) {
    auto *heading = textLabel(title, TextRole::title, dialog, true);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
  }
  auto *text = new QLabel(message, dialog);
  text->setObjectName(QStringLiteral("dialogMessage"));
  text->setWordWrap(true);
  layout->addWidget(text);
  auto *buttons = new QDialogButtonBox(dialog);
  // The looks are set before the box takes the buttons: it polishes them, and a role set
  // after that would not show (both buttons came out in the plain filled look).
  auto *yes = new QPushButton(confirmLabel);
  yes->setObjectName(QStringLiteral("confirmButton"));
  if (destructive) setStyleRole(yes, StyleRole::danger);
  buttons->addButton(yes, QDialogButtonBox::AcceptRole);
  auto *no = new QPushButton(noLabel.isEmpty() ? QStringLiteral(u"إلغاء") : noLabel);
  no->setObjectName(QStringLiteral("cancelButton"));
  setStyleRole(no, StyleRole::text);
  buttons->addButton(no, QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
  co_return co_await run(dialog) == QDialog::Accepted;
}
