// Asks to bind a name of the teachers' directory to the signed-in account, so its library
// notes count as the teacher's own. The dialog only files the request; it stays pending until
// an administrator reviews it outside the app.
#pragma once
#include <QCoroTask>
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class ClaimTeacherProfileDialog : public QDialog {
  Q_OBJECT
 public:
  // Completes when the dialog has closed.
  static QCoro::Task<> show(QWidget *context);

  explicit ClaimTeacherProfileDialog(QWidget *parent = nullptr);
  bool isSubmitting() const { return submitting_; }
  QCoro::Task<> submitClaim();

 private:
  QComboBox *names_ = nullptr;
  QLineEdit *note_ = nullptr;
  QPushButton *send_ = nullptr;
  bool submitting_ = false;
};
