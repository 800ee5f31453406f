#include "shell/startup_notice_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/dialog_helper.h"

QCoro::Task<> showStartupNotice(QWidget *window, const QString &name, const QString &title, const QString &message,
                                const QString &path, const QString &note) {
  auto *dialog = new QDialog(window);
  dialog->setObjectName(name);
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(title);
  dialog->setMinimumWidth(420);
  auto *layout = new QVBoxLayout(dialog);
  auto *text = new QLabel(message, dialog);
  text->setObjectName(name + QStringLiteral("Text"));
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  layout->addWidget(text);
  if (!path.isEmpty()) {
    // On a line of its own, unbroken and left to right, so it can be read and copied whole.
    auto *where = new QLabel(path, dialog);
    where->setObjectName(name + QStringLiteral("Path"));
    where->setTextFormat(Qt::PlainText);
    where->setLayoutDirection(Qt::LeftToRight);
    where->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(where);
  }
  if (!note.isEmpty()) {
    auto *after = new QLabel(note, dialog);
    after->setObjectName(name + QStringLiteral("Note"));
    after->setTextFormat(Qt::PlainText);
    after->setWordWrap(true);
    layout->addWidget(after);
  }
  auto *buttons = new QDialogButtonBox(dialog);
  QPushButton *ok = buttons->addButton(QStringLiteral(u"حسناً"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("okButton"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  layout->addWidget(buttons);
  co_await DialogHelper::run(dialog);
}
