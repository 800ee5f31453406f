// The administrator's treasury: the booking and payout requests of every teacher who offers
// booking, the collection totals, and the two answers to a reported transfer: confirm (the
// student's 30-day portal summary and the booking "approved" with its code) or send back to
// "awaiting_payment" with a reason. The store takes these writes from administrators only.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include "booking/booking_request_record.h"
#include "booking/payout_request.h"
#include "booking/platform_payment_settings.h"
#include "platform/core/json.h"

class TreasuryService {
 public:
  static constexpr int kTeachersLimit = 100;
  static constexpr int kBookingsPerTeacher = 60;
  static constexpr int kPayoutsPerTeacher = 30;
  static constexpr int kCodeDays = 30;

  struct Data {
    platform_payment_settings::Settings settings;
    QList<BookingRequest> bookings;  // newest first, each with its teacher's uid, slug and name
    QList<PayoutRequest> payouts;    // "pending" first, then newest first
    QStringList teachersLeftOut;     // uids whose bookings or payouts could not be read (logged)
  };
  // Throws the cloud's error when the settings or the teachers cannot be read; a teacher whose
  // requests or payouts cannot be read is left out, logged and listed in teachersLeftOut.
  static QCoro::Task<Data> load();

  // The teacher's name as the treasury shows it: the app name, else the display name, else "معلم".
  static QString teacherDisplayName(const Json &teacher);
  // A booking document with teacherUid, teacherSlug and teacherName set from its teacher.
  static BookingRequest bookingView(const QString &teacherUid, const Json &teacher, const QString &id,
                                    const Json &data);
  // A payout document with its ref (the id when blank), teacherUid and teacherName; its amount
  // is recounted from the teacher's loaded bookings that it covers, when any are loaded.
  static PayoutRequest payoutView(const QString &teacherUid, const Json &teacher, const QString &id, const Json &data,
                                  const QList<BookingRequest> &teacherBookings);

  struct Totals {
    int waitingTransfers = 0;
    int pendingPayouts = 0;
    int collected = 0;
    int platformEarnings = 0;
  };
  static Totals totalsOf(const QList<BookingRequest> &bookings, const QList<PayoutRequest> &payouts);
  static QList<BookingRequest> waitingTransfers(const QList<BookingRequest> &bookings);

  // The portal summary a confirmation merges.
  static Json portalSummary(const BookingRequest &booking, const QString &code, const QString &nowIso,
                            const QString &validUntilIso);
  struct Issued {
    QString code;  // the full code that opens the portal
    QString validUntil;
  };
  // The booking's own full code when it carries one, else a new full code whose short code no
  // other booking of the teacher holds; in one batch the summary, the platform's confirmation of
  // the lesson (which a verified review needs) and the booking "approved" (only from
  // "payment_submitted"); then its public record.
  static QCoro::Task<Issued> confirmPaymentAndIssueCode(BookingRequest booking);
  static QCoro::Task<> rejectTransfer(BookingRequest booking, QString reason);
  // The address of the booking's receipt picture as the store hands it to the signed-in account
  // (its student, its teacher or an administrator); throws the store's refusal to anybody else
  // and its "object-not-found" when no receipt is stored.
  static QCoro::Task<QString> receiptAddress(BookingRequest booking);
  static const QStringList &rejectReasons();
};
