#include "timetable_screens/office_dialog_frame.h"

#include <QDialog>
#include <QLabel>
#include <QString>
#include <QVBoxLayout>

OfficeDialogFrame officeDialogFrame(QWidget *context, const QString &objectName, const QString &title) {
  auto *dialog = new QDialog(context);
  dialog->setObjectName(objectName);
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(title);
  dialog->setMinimumWidth(420);
  auto *layout = new QVBoxLayout(dialog);
  auto *heading = new QLabel(title, dialog);
  heading->setObjectName(QStringLiteral("sheetTitle"));
  heading->setWordWrap(true);
  layout->addWidget(heading);
  return {dialog, layout};
}
