#include "shell/store_notice_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/cloud/cloud_app.h"
#include "platform/ui/dialog_helper.h"

QCoro::Task<> showStoreNotice(QWidget *window) {
  const StoreNotice &notice = Cloud::app().storeNotice();
  if (notice.kind == StoreNotice::Kind::none || !window) co_return;
  auto *dialog = new QDialog(window);
  dialog->setObjectName(QStringLiteral("storeNotice"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(QStringLiteral(u"مخزن بيانات التطبيق"));
  dialog->setMinimumWidth(420);
  auto *layout = new QVBoxLayout(dialog);
  auto *message = new QLabel(notice.message(), dialog);
  message->setObjectName(QStringLiteral("storeNoticeText"));
  message->setTextFormat(Qt::PlainText);
  message->setWordWrap(true);
  layout->addWidget(message);
  if (const QString where = notice.shownPath(); !where.isEmpty()) {
    // On a line of its own, unbroken and left to right, so it can be read and copied whole.
    auto *path = new QLabel(where, dialog);
    path->setObjectName(QStringLiteral("storeNoticePath"));
    path->setTextFormat(Qt::PlainText);
    path->setLayoutDirection(Qt::LeftToRight);
    path->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(path);
  }
  auto *buttons = new QDialogButtonBox(dialog);
  QPushButton *ok = buttons->addButton(QStringLiteral(u"حسناً"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("okButton"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  layout->addWidget(buttons);
  co_await DialogHelper::run(dialog);
}
