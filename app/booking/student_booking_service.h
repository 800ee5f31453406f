// What the student's booking page asks of the cloud: the teachers who offer booking, a new
// request, its cancellation, the payment proof with its receipt, the look-up by reference, the
// platform's payment accounts and a report about a teacher. Failures are thrown to the caller
// (a screen says them); nothing is shown as sent that was not written.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "booking/booking_request.h"
#include "booking/booking_teacher_entry.h"
#include "booking/my_booking.h"
#include "booking/platform_payment_settings.h"
#include "platform/core/json.h"

class StudentBookingService {
 public:
  static constexpr int kDirectoryLimit = 80;
  // The most draws of a reference before a creation gives up (a drawn one may name a request
  // that exists; 32^6 references make a second clash unheard of).
  static constexpr int kReferenceDraws = 3;

  // The directory in load order, verified and highly rated first.
  static QCoro::Task<QList<BookingTeacherEntry>> loadBookingTeachers();

  // Writes the request (a whole document, never over an existing one) with its public record in
  // one commit, in the account the student writes in (a guest's anonymous one included), and
  // saves the device's entry. The reference.
  static QCoro::Task<QString> createRequest(booking_request::Creation creation);

  // "pending" or "awaiting_payment" to "cancelled"; the entry saved first in the list.
  static QCoro::Task<QList<MyBooking>> cancel(MyBooking booking);

  struct PaymentProof {
    QString method;  // "vodafone_cash" or "instapay"
    QString sender;
    QString transferRef;
    QByteArray receipt;  // none when empty
  };
  // The receipt's object: "booking_receipts/<teacherUid>/<ref>.jpg".
  static QString receiptPath(const QString &teacherUid, const QString &ref);
  // The receipt as JPEG: JPEG bytes as they are, any other picture written again as JPEG.
  static QByteArray asJpeg(const QByteArray &picture);
  // Uploads the receipt (progress as bytes sent and total), then moves the booking to
  // "payment_submitted". A failed upload or write throws and changes nothing in the cloud's
  // booking; the device's entry then keeps the typed proof for a retry.
  static QCoro::Task<QList<MyBooking>> submitPaymentProof(MyBooking booking, PaymentProof proof,
                                                          std::function<void(qint64 sent, qint64 total)> progress = {});
  // The proof a failed sending kept on the device for this booking, if any.
  static std::optional<PaymentProof> keptProof(const MyBooking &booking);

  // The typed reference as it is searched; none with the message when it is too short.
  static QString typedReferenceProblem(const QString &typed);
  // Finds the booking by its reference: the request itself when this account may read it,
  // otherwise only its public record (status and teacher); a request without a public record,
  // under one of the directory's teachers, when this account may read it. Saves the entry first
  // in the list; none when nothing has that reference.
  static QCoro::Task<std::optional<MyBooking>> lookup(QString typed, QStringList directoryUids = {});

  // The platform's payment accounts; none when signed out, unset or unreadable.
  static QCoro::Task<std::optional<platform_payment_settings::Settings>> loadPlatformPayments();

  // A report about a teacher's profile in "content_reports", written in the reporter's own
  // account; nobody reads it from the app.
  struct ReportedTeacher {
    QString uid;
    QString name;
  };
  static QCoro::Task<> reportTeacher(ReportedTeacher teacher, QString reason, QString details);
  static const QStringList &reportReasons();
};
