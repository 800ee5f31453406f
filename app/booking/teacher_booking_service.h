// The signed-in teacher's side of the bookings: the requests sent to this teacher, and the three
// answers to a new one (a slot with a price, a free trial with a 7-day code, a decline with a
// reason). Each answer moves a "pending" request only; the store refuses any other move.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include "booking/booking_request.h"
#include "booking/booking_request_record.h"
#include "platform/core/json.h"
#include "platform/core/typed_number.h"

class TeacherBookingService {
 public:
  static constexpr int kRequestsLimit = 150;
  static constexpr int kTrialDays = 7;

  // The requests, newest first; throws the cloud's error.
  static QCoro::Task<QList<BookingRequest>> loadRequests(QString teacherUid);
  // How many requests wait for this teacher's answer, read once and counted up to `most`;
  // throws the cloud's error.
  static QCoro::Task<int> countPendingRequests(QString teacherUid, int most);

  // "pending" to "awaiting_payment" with the final price (fee and total from the price).
  static QCoro::Task<booking_request::Amounts> acceptWithPrice(QString teacherUid, BookingRequest booking,
                                                               QString confirmedSlot, QString note, int basePriceEgp);
  // "pending" to "approved" at no cost: a new student code whose portal summary (valid 7 days)
  // is written first; the code.
  static QCoro::Task<QString> grantFreeTrial(QString teacherUid, BookingRequest booking, QString confirmedSlot,
                                             QString note);
  static QCoro::Task<> decline(QString teacherUid, BookingRequest booking, QString reason);
  static const QStringList &declineReasons();
  // The portal summary a free trial writes.
  static Json trialSummary(const BookingRequest &booking, const QString &code, const QString &note,
                           const QString &nowIso, const QString &validUntilIso);

  // The price a teacher types, by the one rule for typed numbers: a whole number of pounds up to
  // the largest a request carries, an empty field no price; anything else refused with the reason.
  static constexpr NumberRule priceRule{.most = booking_request::mostPriceEgp, .wholeOnly = true, .optional = true};
  static typed_number::Reading readTypedPrice(const QString &text);
  // The typed price in whole pounds; 0 when the field is empty or its text is refused.
  static int typedPrice(const QString &text);
  // Whether the accept dialog opens with the free trial on.
  static bool suggestsFreeTrial(const BookingRequest &booking);

  // The wallet's figures over the loaded requests.
  struct Wallet {
    int pending = 0;
    int awaitingPayment = 0;
    int paymentSubmitted = 0;
    int approved = 0;
    int underCollection = 0;
    int transferred = 0;
    int available = 0;
    int platformFees = 0;
  };
  static Wallet walletOf(const QList<BookingRequest> &bookings);
};
