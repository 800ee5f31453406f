// The signed-in teacher's booking requests: the earnings figures (net of the platform's fee),
// the requests filtered by state, and on each card the answers that fit its state (accept with
// a slot and a price, a free trial, a decline; a payment reminder; the code, its WhatsApp
// message and a seat in one of the teacher's groups).
#pragma once
#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include "booking/booking_request_record.h"
#include "booking/payout_request.h"

class QToolButton;
class QVBoxLayout;

class TeacherBookingsAndWalletPage : public QWidget {
  Q_OBJECT
 public:
  explicit TeacherBookingsAndWalletPage(QWidget *parent = nullptr);

  const QList<BookingRequest> &bookings() const { return bookings_; }
  bool isLoading() const { return loading_; }
  QCoro::Task<> loadAll();
  void setStatusFilter(const QString &key);

  bool isAdministrator() const { return isAdmin_; }
  const QList<PayoutRequest> &payoutRequests() const { return payouts_; }
  // The administrator's way into the treasury: the second code, when one is set, then the
  // treasury page; this page loads again once it closes.
  QCoro::Task<> promptAdminTreasury();
  void openPayoutAccountSheet();
  QCoro::Task<> requestPayout();

  void accept(const BookingRequest &booking);
  void decline(const BookingRequest &booking);
  void addToGroup(const BookingRequest &booking, const QString &code);

 private:
  void rebuild();
  QWidget *walletCard();
  QWidget *payoutHistory();
  QWidget *requestCard(const BookingRequest &booking);
  QString teacherUid() const;
  QString teacherName() const;
  QString teacherSlug() const;

  bool loading_ = true;
  QString error_;
  QString statusFilter_ = QStringLiteral("all");
  QList<BookingRequest> bookings_;
  QList<PayoutRequest> payouts_;
  QSet<QString> busy_;
  bool isAdmin_ = false;
  QString payoutMethod_ = QStringLiteral("vodafone_cash");
  QString payoutAccount_;
  int minPayout_ = 200;
  bool payoutBusy_ = false;
  QToolButton *refresh_ = nullptr;
  QToolButton *treasury_ = nullptr;
  QVBoxLayout *body_ = nullptr;
};
