// The quick booking sheet: one teacher's packages with their fee, the teacher's slots, the
// student's name, grade and the parent's WhatsApp; sending creates the request and turns the
// sheet into its success view.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "booking/booking_teacher_entry.h"
#include "booking/my_booking.h"
#include "platform/core/json.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class ChoiceChips;

struct QuickBookInputs {
  BookingTeacherEntry teacher;
  int initialPackageIndex = 0;
  QString prefilledSlot;
  QString renewalCode;  // the student code a renewal keeps; empty for a new booking
  QString grade;        // the grade the sheet starts with
  QString studentName;
  QString parentPhone;
  std::optional<MyBooking> openBooking;  // an open request of this teacher on the device
};

class QuickBookSheet : public QWidget {
  Q_OBJECT
 public:
  explicit QuickBookSheet(QuickBookInputs inputs, QWidget *parent = nullptr);
  // Shows the sheet over the host; true when a request was sent and its sender chose to follow
  // it ("متابعة حالة حجوزاتي").
  static QCoro::Task<bool> show(QWidget *host, QuickBookInputs inputs);

  int selectedPackage() const { return selected_; }
  const QString &createdRef() const { return createdRef_; }

 private:
  void buildForm();
  void buildSuccess();
  void updateCost();
  void send();

  QuickBookInputs inputs_;
  QList<booking_teacher::Package> packages_;
  QStringList slots_;
  int selected_ = 0;
  bool submitting_ = false;
  QString createdRef_;
  QString sentName_;
  QString sentGrade_;
  QVBoxLayout *column_ = nullptr;
  QLineEdit *name_ = nullptr;
  QLineEdit *phone_ = nullptr;
  QLineEdit *slot_ = nullptr;
  QComboBox *grade_ = nullptr;
  ChoiceChips *slotChips_ = nullptr;
  QVBoxLayout *cost_ = nullptr;  // the cost rows, or the teacher-decides text
  QLabel *error_ = nullptr;
  QPushButton *send_ = nullptr;
};
