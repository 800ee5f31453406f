// The platform administrator's treasury: the collection totals, the students' reported
// transfers to confirm (issuing the 30-day code) or send back, the teachers' payout requests to
// settle, and the platform's receiving accounts. Opened after the second code, from the
// teacher's requests page or the administrator's entry on the account page; every write here
// is refused by the store for anyone but an administrator.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>
#include <optional>

#include "booking/booking_request_record.h"
#include "booking/payout_request.h"

class NumberField;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

class PlatformAdminTreasuryPage : public QWidget {
  Q_OBJECT
 public:
  explicit PlatformAdminTreasuryPage(QWidget *parent = nullptr);

  bool isLoading() const { return loading_; }
  // Whether a second code is set, as the last load found it; none when it could not be read.
  std::optional<bool> isSecondCodeSet() const { return pinSet_; }
  const QList<BookingRequest> &bookings() const { return bookings_; }
  const QList<PayoutRequest> &payouts() const { return payouts_; }
  QCoro::Task<> loadTreasuryData();

  void confirmPaymentAndIssueCode(const BookingRequest &booking);
  void rejectTransfer(const BookingRequest &booking);
  void markPayoutPaid(const PayoutRequest &payout);
  QCoro::Task<> savePlatformConfig();

 private:
  void rebuild();
  QWidget *kpi(const QString &label, const QString &value, QRgb color, QWidget *parent);
  QWidget *transferCard(const BookingRequest &booking, QWidget *parent);
  QWidget *payoutCard(const PayoutRequest &payout, QWidget *parent);
  QWidget *settingsTab();
  void showCodeIssuedDialog(const BookingRequest &booking, const QString &code);
  void showPinState(std::optional<bool> set);
  static QString bookingKey(const BookingRequest &booking);
  static QString payoutKey(const PayoutRequest &payout);

  bool loading_ = true;
  bool saving_ = false;
  QList<BookingRequest> bookings_;
  QList<PayoutRequest> payouts_;
  QSet<QString> busy_;
  QToolButton *refresh_ = nullptr;
  QVBoxLayout *summary_ = nullptr;
  QTabWidget *tabs_ = nullptr;
  QVBoxLayout *transfers_ = nullptr;
  QVBoxLayout *payoutList_ = nullptr;
  QLineEdit *vodafone_ = nullptr;
  QLineEdit *instapay_ = nullptr;
  QLineEdit *holder_ = nullptr;
  NumberField *minPayout_ = nullptr;
  QLineEdit *pin_ = nullptr;
  QLabel *pinState_ = nullptr;
  std::optional<bool> pinSet_;
  QPushButton *save_ = nullptr;
};
