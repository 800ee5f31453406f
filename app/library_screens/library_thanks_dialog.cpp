#include "library_screens/library_thanks_dialog.h"

#include <QMessageBox>

#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"

QMessageBox *showLibraryThanks(QWidget *parent, const QString &objectName, const QString &title, const QString &text) {
  // The title shows beside its check inside the dialog too: a window's own title bar may not.
  auto *box = new QMessageBox(QMessageBox::NoIcon, title, title, QMessageBox::NoButton, parent);
  box->setInformativeText(text);
  box->setObjectName(objectName);
  box->setIconPixmap(Icons::pixmap(QStringLiteral("check_circle"), AppTheme::current().success, 40,
                                   parent ? parent->devicePixelRatioF() : 1.0));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->addButton(QStringLiteral(u"حسناً"), QMessageBox::AcceptRole);
  box->open();
  return box;
}
