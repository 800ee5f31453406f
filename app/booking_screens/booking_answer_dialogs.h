// The teacher's answers to a new booking: the accept dialog (slot, free-trial switch, price
// with its fee and total, note), the decline dialog (a reason of three or one's own) and the
// confirmation after a paid acceptance.
#pragma once
#include <QCoroTask>
#include <QDialog>
#include <QString>
#include <optional>

#include "booking/booking_request_record.h"

struct AcceptAnswer {
  QString confirmedSlot;
  QString note;
  bool isFreeTrial = false;
  int basePriceEgp = 0;
};

class QCheckBox;
class QLabel;
class QLineEdit;
class NumberField;
class QPlainTextEdit;
class QPushButton;

class AcceptBookingDialog : public QDialog {
  Q_OBJECT
 public:
  AcceptBookingDialog(const BookingRequest &booking, QWidget *parent = nullptr);
  static QCoro::Task<std::optional<AcceptAnswer>> ask(QWidget *parent, BookingRequest booking);

 private:
  void refresh();
  void confirm();

  QLineEdit *slot_ = nullptr;
  NumberField *price_ = nullptr;
  QPlainTextEdit *note_ = nullptr;
  QCheckBox *trial_ = nullptr;
  QLabel *sums_ = nullptr;
  QLabel *error_ = nullptr;
  QPushButton *confirm_ = nullptr;
  QWidget *priceBlock_ = nullptr;
};

namespace booking_answer_dialogs {
// The reason to decline with; none when the teacher stepped back.
QCoro::Task<std::optional<QString>> askDeclineReason(QWidget *parent);
// True when the teacher asked to send the payment reminder.
QCoro::Task<bool> paymentRequested(QWidget *parent, const QString &studentName);
}  // namespace booking_answer_dialogs
