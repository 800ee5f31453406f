// The payment sheet of a booking that waits for its payment: the platform's accounts with copy
// buttons, the transfer method, the sender and the transfer's reference, an optional receipt
// picture (made small before it is held) and the sending with the upload's progress.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QWidget>

#include "booking/my_booking.h"
#include "booking/platform_payment_settings.h"
#include "platform/core/json.h"

class CardFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class ChoiceChips;

class PaymentProofSheet : public QWidget {
  Q_OBJECT
 public:
  PaymentProofSheet(MyBooking booking, const platform_payment_settings::Settings &settings, QWidget *parent = nullptr);
  // True when the proof was sent.
  static QCoro::Task<bool> show(QWidget *host, MyBooking booking, platform_payment_settings::Settings settings);

  QString method() const { return method_; }
  // For tests: a receipt as the picker would hand it over.
  void setReceiptForTesting(const QByteArray &bytes);
  QLabel *errorLabel() const { return error_; }

 private:
  void pickReceipt();
  void showReceipt();
  void send();
  void setBusy(bool busy);

  MyBooking booking_;
  QString method_ = QStringLiteral("vodafone_cash");
  QByteArray receipt_;
  bool submitting_ = false;
  bool picking_ = false;
  QLineEdit *sender_ = nullptr;
  QLineEdit *transferRef_ = nullptr;
  QLabel *senderLabel_ = nullptr;
  QLabel *preview_ = nullptr;
  CardFrame *receiptBox_ = nullptr;
  QLabel *error_ = nullptr;
  QPushButton *pick_ = nullptr;
  QPushButton *remove_ = nullptr;
  QPushButton *send_ = nullptr;
  QProgressBar *progress_ = nullptr;
};
