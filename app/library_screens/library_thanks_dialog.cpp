#include "library_screens/library_thanks_dialog.h"

#include <QMessageBox>

#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"

QMessageBox *showLibraryThanks(QWidget *parent, const QString &objectName, const QString &title, const QString &text) {
  auto *box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, parent);
  box->setObjectName(objectName);
  box->setIconPixmap(Icons::pixmap(QStringLiteral("check_circle"), AppTheme::current().success, 40,
                                   parent ? parent->devicePixelRatioF() : 1.0));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->addButton(QStringLiteral(u"حسناً"), QMessageBox::AcceptRole);
  box->open();
  return box;
}
