// The teachers' payouts: the receiving account on the teacher's document, a payout request
// "teachers/<uid>/payout_requests/<ref>" over the approved bookings not yet paid or requested,
// and its settlement by an administrator. Both run as transactions over the bookings and the
// payout: the amount is recounted from the bookings read there (never taken from the screen),
// a booking joins one request only, a reference that names a request already is drawn again,
// and a request is settled once.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/json.h"

class PayoutService {
 public:
  // "PO-" and six digits, 100000 to 999999, from the system's cryptographic source.
  static QString newReference();
  // The bookings whose teacher share is available: approved, payoutStatus neither "paid" nor
  // "requested".
  static QList<Json> availableBookings(const QList<Json> &bookings);
  static bool isAvailable(const Json &booking);

  // The teacher's payout requests (at most 40), newest first. Throws the cloud's error.
  static QCoro::Task<QList<Json>> loadOwn(QString teacherUid);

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
    QString ref;
    int amountEgp = 0;
    QStringList bookingRefs;
  };
  // The request over those of the given bookings that are still available when the
  // transaction reads them. Throws a UserFacingError when none is left or their sum is below
  // the minimum, and the cloud's error otherwise.
  static QCoro::Task<Requested> requestPayout(Requester requester, QStringList bookingRefs, int minPayoutEgp);

  struct Settled {
    int amountEgp = 0;
    QStringList bookingRefs;
  };
  // Marks the payout "paid" with the transfer reference and its bookings paid, all or nothing.
  // Only the bookings requested under this payout count (and are paid); throws a
  // UserFacingError when it was settled already, and the cloud's error otherwise.
  static QCoro::Task<Settled> settlePayout(QString teacherUid, QString ref, QString adminTransferRef);
};
