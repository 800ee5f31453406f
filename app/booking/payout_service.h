// The teachers' payouts: the receiving account on the teacher's document, a payout request
// "teachers/<uid>/payout_requests/<ref>" over the approved bookings not yet paid or requested,
// and its settlement by an administrator. Both run as transactions over the bookings and the
// payout: the amount is counted from the bookings read there (never taken from the screen), and
// the store itself takes a request only as the sum of the bookings it names, each its teacher's
// approved booking requested by no other; a reference that names a request already is drawn
// again, and a request is settled once.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include "booking/booking_request_record.h"
#include "booking/payout_request.h"

class PayoutService {
 public:
  // The most bookings one payout request names: the store checks each by its position (its
  // teacher's, approved, requested by this payout alone, the amount their sum), and the online
  // service caps the documents those checks read. A larger balance is filed as several requests.
  static constexpr int kMostBookingsPerRequest = 6;
  // "PO-" and six digits, 100000 to 999999, from the system's cryptographic source.
  static QString newReference();
  // The bookings whose teacher share is available: approved, payoutStatus neither "paid" nor
  // "requested".
  static QList<BookingRequest> availableBookings(const QList<BookingRequest> &bookings);
  static bool isAvailable(const BookingRequest &booking);

  // The teacher's payout requests (at most 40), newest first. Throws the cloud's error.
  static QCoro::Task<QList<PayoutRequest>> loadOwn(QString teacherUid);

  struct PayoutAccount {
    QString method;  // empty when none is stored
    QString account;
  };
  // The receiving account stored on the teacher's document. Throws the cloud's error.
  static QCoro::Task<PayoutAccount> loadPayoutAccount(QString teacherUid);
  // Writes payoutMethod and payoutAccount into the teacher's document (merge). Throws the
  // cloud's error.
  static QCoro::Task<> savePayoutAccount(QString teacherUid, QString method, QString account);

  struct Requester {
    QString uid;
    QString name;
    QString phone;
    QString payoutMethod;
    QString payoutAccount;
  };
  struct Requested {
    QStringList refs;  // one payout request per kMostBookingsPerRequest bookings, in filing order
    int amountEgp = 0;
    QStringList bookingRefs;
    int leftOverEgp = 0;  // of available bookings a later request could not file
  };
  // Requests the whole available balance: those of the given bookings that are still available
  // when each transaction reads them, kMostBookingsPerRequest at a time in the order given. The
  // minimum holds for the whole balance the first transaction reads, so a balance that reaches it
  // is never cut to a request below it. Throws a UserFacingError when none is left or the
  // balance is below the minimum, and the cloud's error when nothing was filed; when a later
  // request fails, what was filed is returned with the rest as left over.
  static QCoro::Task<Requested> requestPayout(Requester requester, QStringList bookingRefs, int minPayoutEgp);
  // What the teacher reads once the requests are filed: their amount and references, and what
  // a failed later request left for the next one.
  static QString requestedSentence(const Requested &requested);

  struct Settled {
    int amountEgp = 0;
    QStringList bookingRefs;
  };
  // Marks the payout "paid" with the transfer reference and its bookings paid, all or nothing.
  // Only the bookings requested under this payout are paid; its amount stays what the store took
  // at the request (their sum). Throws a UserFacingError when it was settled already, and the
  // cloud's error otherwise.
  static QCoro::Task<Settled> settlePayout(QString teacherUid, QString ref, QString adminTransferRef);
};
