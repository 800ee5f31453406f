/*
 * Reads a teacher's booking requests from the cloud, writes the teacher's answer to one of them,
 * and adds up the wallet from a list already loaded. An answer builds its fields in a helper
 * below, updates the request document under the teacher's uid, and then passes the new status on
 * to the look-up record with the same reference. These are separate writes in a fixed order, so a
 * request update that throws leaves the look-up record as it was. A free trial has one step more,
 * since its portal summary is written before the request. No state is kept between calls: the
 * caller hands the loaded request back in.
 */
#include "booking/teacher_booking_service.h"

#include <algorithm>

#include "booking/booking_fields.h"
#include "booking/stored_record.h"
#include "booking/booking_lookup_record.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/clock.h"
#include "students/student_portal_code.h"
#include "teacher_groups/group_student_codes.h"
#include "teacher_groups/student_portal_summary.h"
#include "teacher_groups/teacher_groups_service.h"

namespace {
using stored_record::key;

// All three amounts come from one Amounts value, so the stored price, fee and total belong
// together. The free trial flag is written as false outright, and a blank slot or note is stored
// as an empty string.
Json acceptFields(const booking_request::Amounts &amounts, const QString &slot, const QString &note,
                  const QString &now) {
  return Json{{key(booking_field::status), json::toStd(booking_status::awaitingPayment)},
              {key(booking_field::isFreeTrial), false},
              {key(booking_field::basePriceEgp), amounts.basePriceEgp},
              {key(booking_field::platformFeeEgp), amounts.platformFeeEgp},
              {key(booking_field::totalEgp), amounts.totalEgp},
              {key(booking_field::confirmedSlot), json::toStd(slot.trimmed())},
              {key(booking_field::teacherAcceptNote), json::toStd(note.trimmed())},
              {key(booking_field::teacherAcceptedAt), json::toStd(now)}};
}

// The three amounts are written as zero, so an approved trial counts as approved in walletOf but
// adds nothing to its sums. A trial has no payment step, which is why acceptance and approval
// carry the same time.
Json trialFields(const QString &slot, const QString &note, const QString &code, const QString &validUntil,
                 const QString &now) {
  return Json{{key(booking_field::status), json::toStd(booking_status::approved)},
              {key(booking_field::isFreeTrial), true},
              {key(booking_field::basePriceEgp), 0},
              {key(booking_field::platformFeeEgp), 0},
              {key(booking_field::totalEgp), 0},
              {key(booking_field::confirmedSlot), json::toStd(slot.trimmed())},
              {key(booking_field::teacherAcceptNote), json::toStd(note.trimmed())},
              {key(booking_field::issuedStudentCode), json::toStd(code)},
              {key(booking_field::validUntil), json::toStd(validUntil)},
              {key(booking_field::teacherAcceptedAt), json::toStd(now)},
              {key(booking_field::approvedAt), json::toStd(now)}};
}

Json declineFields(const QString &reason, const QString &now) {
  return Json{{key(booking_field::status), json::toStd(booking_status::declined)},
              {key(booking_field::declineReason), json::toStd(reason.trimmed())},
              {key(booking_field::declinedAt), json::toStd(now)}};
}

// Only the reference is taken from the booking. The teacher in the path is the argument, not the
// booking's own teacherUid.
DocumentReference requestOf(const QString &teacherUid, const BookingRequest &booking) {
  return Cloud::documents().doc(booking_request::documentPath(teacherUid, booking.ref));
}
}  // namespace

QCoro::Task<QList<BookingRequest>> TeacherBookingService::loadRequests(QString teacherUid) {
  // The query sets a limit but no order, so the newest-first order is made below, over at most
  // kRequestsLimit documents.
  const QuerySnapshot snap =
      co_await Cloud::documents().collection(booking_request::collectionPath(teacherUid)).limit(kRequestsLimit).get();
  QList<BookingRequest> bookings;
  for (const DocumentSnapshot &doc : snap.docs) bookings.append(BookingRequest::fromMap(doc.data, doc.id));
  // The sort is stable, so requests with an equal createdAt keep the order in which the store
  // returned them.
  std::stable_sort(bookings.begin(), bookings.end(),
                   [](const BookingRequest &a, const BookingRequest &b) { return a.createdAt > b.createdAt; });
  co_return bookings;
}

// The status filter applies before the limit, so a result equal to `most` means "at least that
// many": with `most` 10 and 25 requests waiting, the answer is 10.
QCoro::Task<int> TeacherBookingService::countPendingRequests(QString teacherUid, int most) {
  const QuerySnapshot snap =
      co_await Cloud::documents()
          .collection(booking_request::collectionPath(teacherUid))
          .where(booking_field::status, WhereOp::equal, Json(json::toStd(booking_status::pending)))
          .limit(most)
          .get();
  co_return int(snap.docs.size());
}

QCoro::Task<booking_request::Amounts> TeacherBookingService::acceptWithPrice(QString teacherUid, BookingRequest booking,
                                                                             QString confirmedSlot, QString note,
                                                                             int basePriceEgp) {
  // Worked out once, then both stored and returned, so the amounts the caller shows are the ones
  // written.
  const booking_request::Amounts amounts = booking_request::amountsFor(basePriceEgp);
  const QString now = Clock::isoLocal(Clock::now());
  co_await requestOf(teacherUid, booking).update(acceptFields(amounts, confirmedSlot, note, now));
  co_await booking_lookup::followStatus(booking.ref, booking_status::awaitingPayment);
  co_return amounts;
}

Json TeacherBookingService::trialSummary(const BookingRequest &booking, const QString &code, const QString &note,
                                         const QString &nowIso, const QString &validUntilIso) {
  const QString name = booking.studentName;
  Json summary = Json::object();
  summary["name"] = json::toStd(name.isEmpty() ? QStringLiteral(u"طالب تجريبي") : name);
  summary["studentCode"] = json::toStd(code);
  summary["gradeLabel"] = json::toStd(booking.grade);
  summary["groupName"] = json::toStd(QStringLiteral(u"حصة تجريبية مجانية"));
  summary["attendancePercent"] = 100;
  summary["feeStatus"] = "paid";
  summary["validUntil"] = json::toStd(validUntilIso);
  summary["lastBookingRef"] = json::toStd(booking.ref);
  summary["teacherNote"] =
      json::toStd(note.trimmed().isEmpty() ? QStringLiteral(u"مرحباً بك في حصتك التجريبية المجانية!") : note.trimmed());
  summary["updatedAt"] = json::toStd(nowIso);
  return summary;
}

QCoro::Task<QString> TeacherBookingService::grantFreeTrial(QString teacherUid, BookingRequest booking,
                                                           QString confirmedSlot, QString note) {
  const QDateTime nowTime = Clock::now();
  const QString now = Clock::isoLocal(nowTime);
  // kTrialDays is widened to 64 bits before the multiplication: 7 * 24 * 3600 is 604800 seconds.
  const QString validUntil = Clock::isoLocal(nowTime.addSecs(qint64(kTrialDays) * 24 * 3600));
  // A code no student of the ledger holds and no summary of this teacher carries, so the trial
  // opens its own summary and nobody else's.
  const QString code = co_await group_student_codes::drawUniqueCode(co_await TeacherGroupsService::loadGroups());
  // Written before the request is approved, so that an approved trial does not name a code whose
  // summary was never stored. If this write throws, the request keeps its status.
  co_await Cloud::documents()
      .doc(student_portal_summary::documentPath(teacherUid, student_portal_code::documentId(code)))
      .set(trialSummary(booking, code, note, now, validUntil), SetOptions::withMerge());
  co_await requestOf(teacherUid, booking).update(trialFields(confirmedSlot, note, code, validUntil, now));
  co_await booking_lookup::followStatus(booking.ref, booking_status::approved);
  co_return code;
}

QCoro::Task<> TeacherBookingService::decline(QString teacherUid, BookingRequest booking, QString reason) {
  co_await requestOf(teacherUid, booking).update(declineFields(reason, Clock::isoLocal(Clock::now())));
  co_await booking_lookup::followStatus(booking.ref, booking_status::declined);
}

// The list is built on the first call and lives as long as the program, so the returned reference
// stays valid. decline() does not check its reason against it, so free text is accepted too.
const QStringList &TeacherBookingService::declineReasons() {
  static const QStringList reasons = {QStringLiteral(u"الموعد المطلوب غير متاح حالياً"),
                                      QStringLiteral(u"المجموعة مكتملة العدد"),
                                      QStringLiteral(u"الصف الدراسي غير متاح في هذه الفترة")};
  return reasons;
}

typed_number::Reading TeacherBookingService::readTypedPrice(const QString &text) {
  return typed_number::read(QStringLiteral(u"صافي قيمة الحصة"), text, priceRule);
}

// Zero stands for both an empty field and refused text; a caller that must tell them apart uses
// readTypedPrice. The cast drops no fraction, because priceRule takes whole numbers only.
int TeacherBookingService::typedPrice(const QString &text) {
  const typed_number::Reading reading = readTypedPrice(text);
  return reading.value ? static_cast<int>(*reading.value) : 0;
}

// A zero price is not enough by itself: the package label must also contain the word for a trial
// or for an enquiry, anywhere in its text.
bool TeacherBookingService::suggestsFreeTrial(const BookingRequest &booking) {
  const QString &label = booking.packageLabel;
  return booking.basePriceEgp == 0 &&
         (label.contains(QStringLiteral(u"تجريبية")) || label.contains(QStringLiteral(u"استفسار")));
}

// Sums the base price, with the platform's fee kept apart in its own figure. A booking's base goes
// into one of the three money sums at most; a pending, declined or cancelled booking adds to none.
// For example, an approved booking with base 200 and fee 20 whose payout is requested adds 200 to
// underCollection and 20 to platformFees.
TeacherBookingService::Wallet TeacherBookingService::walletOf(const QList<BookingRequest> &bookings) {
  Wallet w;
  for (const BookingRequest &b : bookings) {
    const QString &status = b.status;
    const QString &payout = b.payoutStatus;
    const int base = b.basePriceEgp;
    if (status == booking_status::pending) ++w.pending;
    if (status == booking_status::awaitingPayment) ++w.awaitingPayment;
    if (status == booking_status::paymentSubmitted) ++w.paymentSubmitted;
    if (status == booking_status::awaitingPayment || status == booking_status::paymentSubmitted)
      w.underCollection += base;
    if (status == booking_status::approved) {
      ++w.approved;
      w.platformFees += b.platformFeeEgp;
      // An approved booking moves between the sums with its payout status. Whatever is neither
      // requested nor paid, a missing status included, counts as available.
      if (payout == booking_payout::requested)
        w.underCollection += base;
      else if (payout == booking_payout::paid)
        w.transferred += base;
      else
        w.available += base;
    }
  }
  return w;
}
