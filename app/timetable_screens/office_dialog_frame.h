// The frame of the office pages' small dialogs: a right-to-left dialog whose title also heads its
// body, for the caller to add its fields and buttons under.
#pragma once

class QDialog;
class QString;
class QVBoxLayout;
class QWidget;

struct OfficeDialogFrame {
  QDialog *dialog = nullptr;
  QVBoxLayout *layout = nullptr;
};

OfficeDialogFrame officeDialogFrame(QWidget *context, const QString &objectName, const QString &title);
