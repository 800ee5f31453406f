/*
 * Derives what the student's screens show of one booking from its status text, its code and its
 * reject or decline reason. No state is kept between calls. The colour and the status line both
 * ask isConfirmed first, because an approved status alone does not prove that a code is present,
 * and both treat a status they do not know as still waiting. daysRemaining yields the optional day
 * count that statusLine accepts.
 */
#include "booking/booking_progress.h"

#include <QDateTime>

#include "platform/core/arabic_count.h"
#include "booking/booking_request.h"
#include "platform/core/clock.h"
#include "platform/core/theme_accents.h"

namespace booking_progress {

bool isConfirmed(const MyBooking &b) { return b.status == booking_status::approved && !b.issuedStudentCode.isEmpty(); }

bool isClosed(const MyBooking &b) {
  const QString s = b.status;
  return s == booking_status::declined || s == booking_status::cancelled;
}

QRgb color(const MyBooking &b) {
  const QString s = b.status;
  // An approved booking without a code fails this test, matches none below and ends in amber, like
  // a pending one.
  if (isConfirmed(b)) return ThemeAccents::emerald;
  if (s == booking_status::awaitingPayment) return ThemeAccents::skyBlue;
  if (s == booking_status::paymentSubmitted) return ThemeAccents::violet;
  if (isClosed(b)) return ThemeAccents::alertRed;
  return ThemeAccents::amber;
}

QString statusLine(const MyBooking &b, std::optional<int> days) {
  const QString s = b.status;
  if (isConfirmed(b)) {
    QString line = QStringLiteral(u"تم تأكيد الحجز • كود القيد: ") + b.issuedStudentCode;
    // With no count, or less than one whole day left, the line ends after the code.
    if (days && *days >= 1)
      line += QStringLiteral(u" (متبقي ") + arabicCount(*days, arabic_nouns::day) + QLatin1Char(')');
    return line;
  }
  // Approved, but the code is not in the entry: the request was sent from an account this one is
  // not (a guest's earlier session), which reads only its public status. Saying it still waits
  // for the teacher would be untrue.
  if (s == booking_status::approved) return approvedWithoutCodeLine();
  if (s == booking_status::awaitingPayment) {
    const QString reason = b.paymentRejectReason;
    return reason.isEmpty() ? QStringLiteral(u"وافق المعلم على موعدك! أكمل سداد الحصة الحية لتأكيد الموعد")
                            : QStringLiteral(u"يُرجى مراجعة التحويل: ") + reason;
  }
  if (s == booking_status::paymentSubmitted) return QStringLiteral(u"جاري مراجعة إثبات السداد وتأكيد الموعد...");
  if (s == booking_status::cancelled) return QStringLiteral(u"تم إلغاء الطلب بناءً على رغبتك");
  if (s == booking_status::declined) {
    const QString reason = b.declineReason;
    return reason.isEmpty() ? QStringLiteral(u"اعتذر المعلم (لم يُخصم مبلغ)")
                            : QStringLiteral(u"اعتذر المعلم: ") + reason;
  }
  return QStringLiteral(u"بانتظار موافقة المعلم على الموعد");
}

QString approvedWithoutCodeLine() {
  return QStringLiteral(u"وافق المعلم وتم التفعيل — كود القيد لا يظهر إلا للحساب الذي أرسل الطلب؛ اطلبه من المعلم");
}

// The result is an index into stepLabels. Declined and cancelled also give 0, so isClosed is
// needed to tell them from a new request.
int currentStep(const QString &status) {
  if (status == booking_status::awaitingPayment) return 1;
  if (status == booking_status::paymentSubmitted) return 2;
  if (status == booking_status::approved) return 3;
  return 0;
}

const QStringList &stepLabels() {
  static const QStringList labels = {QStringLiteral(u"طلب الحجز"), QStringLiteral(u"موافقة المعلم"),
                                     QStringLiteral(u"مراجعة السداد"), QStringLiteral(u"تفعيل الكود")};
  return labels;
}

std::optional<MyBooking> openBookingWith(const QList<MyBooking> &bookings, const QString &teacherUid) {
  // Only the wanted uid is trimmed; the bookings' own uids are compared as they stand.
  const QString uid = teacherUid.trimmed();
  for (const MyBooking &b : bookings) {
    const QString s = b.status;
    if (b.teacherUid == uid &&
        (s == booking_status::pending || s == booking_status::awaitingPayment || s == booking_status::paymentSubmitted))
      return b;
  }
  return std::nullopt;
}

std::optional<int> daysRemaining(const QString &validUntilIso) {
  if (validUntilIso.trimmed().isEmpty()) return std::nullopt;
  const QDateTime until = QDateTime::fromString(validUntilIso.trimmed(), Qt::ISODateWithMs);
  if (!until.isValid()) return std::nullopt;
  // Negative once the time has passed. 90000 seconds give 1 day; 3600 and -3600 both give 0.
  const qint64 seconds = Clock::now().secsTo(until);
  return int(seconds / 86400);
}

}  // namespace booking_progress
