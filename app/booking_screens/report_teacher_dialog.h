// The report about a teacher's booking profile: a reason of four and optional details, sent
// to the platform's administration.
#pragma once
#include <QCoroTask>
#include <QDialog>

#include "platform/core/json.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

class ReportTeacherDialog : public QDialog {
  Q_OBJECT
 public:
  ReportTeacherDialog(Json teacher, QWidget *parent = nullptr);
  // True when the report was sent.
  static QCoro::Task<bool> ask(QWidget *parent, Json teacher);

 private:
  void send();

  Json teacher_;
  QComboBox *reason_ = nullptr;
  QPlainTextEdit *details_ = nullptr;
  QPushButton *send_ = nullptr;
  QPushButton *cancel_ = nullptr;
};
