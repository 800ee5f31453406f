// The report about a teacher's booking profile: a reason of four and optional details, sent
// to the platform's administration.
#pragma once
#include <QCoroTask>
#include <QDialog>

#include "booking/student_booking_service.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

class ReportTeacherDialog : public QDialog {
  Q_OBJECT
 public:
  ReportTeacherDialog(StudentBookingService::ReportedTeacher teacher, QWidget *parent = nullptr);
  // True when the report was sent.
  static QCoro::Task<bool> ask(QWidget *parent, StudentBookingService::ReportedTeacher teacher);

 private:
  void send();

  StudentBookingService::ReportedTeacher teacher_;
  QComboBox *reason_ = nullptr;
  QPlainTextEdit *details_ = nullptr;
  QPushButton *send_ = nullptr;
  QPushButton *cancel_ = nullptr;
};
