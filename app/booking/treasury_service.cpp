/*
 * Gathers the bookings and payout requests of the teachers who show booking into one Data value
 * for the platform's treasury, and settles the transfers that students report. load() fills the
 * lists through loadTeacher, which passes each document through bookingView or payoutView;
 * totalsOf and waitingTransfers then work on lists alone, without the cloud. Confirming or
 * rejecting a transfer takes one such booking and finds its request by teacherUid and ref, so both
 * must be set. Either answer writes the request first and the look-up record after it. The lists
 * already loaded are not changed by an answer.
 */
#include "booking/treasury_service.h"

#include <QSet>
#include <algorithm>

#include "booking/booking_fields.h"
#include "booking/booking_log.h"
#include "booking/booking_lookup_record.h"
#include "booking/booking_request.h"
#include "booking/student_booking_service.h"
#include "booking/verified_reviews.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/files.h"
#include "platform/cloud/write_batch.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "students/student_portal_code.h"
#include "teacher_accounts/teacher_app_settings.h"
#include "teacher_groups/group_student_codes.h"
#include "teacher_groups/student_portal_summary.h"

namespace {
// Gives trimmed text, or an empty string when the value is not an object or lacks the key, so
// callers need only test for empty.
QString textOf(const Json &object, const char *key) {
  return object.is_object() && object.contains(key) ? json::asText(object.at(key)).trimmed() : QString();
}

// Approval also starts the payout side: the booking is marked unpaid, which the teacher's walletOf
// counts as available money until a payout is requested.
Json confirmFields(const QString &code, const QString &now, const QString &validUntil) {
  return Json{{json::toStd(booking_field::status), json::toStd(booking_status::approved)},
              {json::toStd(booking_field::issuedStudentCode), json::toStd(code)},
              {json::toStd(booking_field::approvedAt), json::toStd(now)},
              {json::toStd(booking_field::validUntil), json::toStd(validUntil)},
              {json::toStd(booking_field::payoutStatus), json::toStd(booking_payout::unpaid)}};
}

// Puts the booking back to awaiting payment with the reason beside it. Only these two fields are
// written, so the proof already sent is left as it is.
Json rejectFields(const QString &reason) {
  return Json{{json::toStd(booking_field::status), json::toStd(booking_status::awaitingPayment)},
              {json::toStd(booking_field::paymentRejectReason), json::toStd(reason.trimmed())}};
}

// A short code that none of the teacher's booking requests carries (issued, or kept for a
// renewal). The teacher's groups are on the teacher's own computer and their summaries are the
// teacher's to list, so a group student may still hold it: the enrolment tells the two apart
// by their secrets.
QCoro::Task<QString> freeShortCodeOf(QString teacherUid) {
  // Read without a limit, unlike the loads for the page: a request left out here could carry a
  // code that would then be issued twice.
  const QuerySnapshot requests =
      co_await Cloud::documents().collection(booking_request::collectionPath(teacherUid)).get();
  QSet<QString> taken;
  for (const DocumentSnapshot &doc : requests.docs) {
    const BookingRequest request = BookingRequest::fromMap(doc.data, doc.id);
    // A held code may be full or short. Both are reduced to the short form, so the set compares
    // like with like.
    for (const QString &held : {request.issuedStudentCode, request.existingStudentCode}) {
      if (!held.isEmpty()) taken.insert(student_portal_code::shortCode(student_portal_code::normalize(held)));
    }
  }
  co_return group_student_codes::freeShortCode(taken);
}

// `data` is a reference into the caller's coroutine and must outlive this one; load() keeps it
// alive by awaiting every task before it returns. The uid and the teacher are taken by value, so
// they remain valid while the reads are suspended.
QCoro::Task<> loadTeacher(QString uid, Json teacher, TreasuryService::Data &data) {
  // Kept apart from data.bookings because the payouts below are recounted from this teacher's
  // bookings only.
  QList<BookingRequest> own;
  try {
    const QuerySnapshot bookings = co_await Cloud::documents()
                                       .collection(booking_request::collectionPath(uid))
                                       .limit(TreasuryService::kBookingsPerTeacher)
                                       .get();
    for (const DocumentSnapshot &doc : bookings.docs)
      own.append(TreasuryService::bookingView(uid, teacher, doc.id, doc.data));
    data.bookings.append(own);
  } catch (...) {
    // Any failure of one teacher's read leaves only that teacher out; the page says how many.
    qCWarning(lcBooking).noquote() << "TreasuryService.loadBookings error:"
                                   << logging::describe(std::current_exception()) << "(teacher" << uid
                                   << "left out of the treasury)";
    // The payouts are not tried after this, since they could not be recounted without the
    // bookings. Returning here also means that a teacher is listed as left out once at most.
    data.teachersLeftOut.append(uid);
    co_return;
  }
  try {
    const QuerySnapshot payouts = co_await Cloud::documents()
                                      .collection(payout_request::collectionPath(uid))
                                      .limit(TreasuryService::kPayoutsPerTeacher)
                                      .get();
    for (const DocumentSnapshot &doc : payouts.docs)
      data.payouts.append(TreasuryService::payoutView(uid, teacher, doc.id, doc.data, own));
  } catch (...) {
    // As above: the teacher's bookings stay listed, the payouts are missing and counted.
    qCWarning(lcBooking).noquote() << "TreasuryService.loadPayouts error:"
                                   << logging::describe(std::current_exception()) << "(payouts of teacher" << uid
                                   << "left out of the treasury)";
    data.teachersLeftOut.append(uid);
  }
}
}  // namespace

// The name set in the teacher's appConfig wins whenever it has text; displayName is looked at only
// after it.
QString TreasuryService::teacherDisplayName(const Json &teacher) {
  QString app = teacher.is_object() ? textOf(teacher.value("appConfig", Json::object()), "appName") : QString();
  if (!app.isEmpty()) return app;
  if (teacher.is_object() && teacher.contains("displayName")) return textOf(teacher, "displayName");
  return QStringLiteral(u"معلم");
}

BookingRequest TreasuryService::bookingView(const QString &teacherUid, const Json &teacher, const QString &id,
                                            const Json &data) {
  BookingRequest view = BookingRequest::fromMap(data, id);
  const QString slug = textOf(teacher, "appSlug");
  // The uid comes from the path the document was read under and replaces whatever the document
  // says, because confirmPaymentAndIssueCode and rejectTransfer address their writes by it.
  view.teacherUid = teacherUid;
  view.teacherSlug = slug.isEmpty() ? teacherUid : slug;
  if (view.teacherName.isEmpty()) view.teacherName = teacherDisplayName(teacher);
  return view;
}

PayoutRequest TreasuryService::payoutView(const QString &teacherUid, const Json &teacher, const QString &id,
                                          const Json &data, const QList<BookingRequest> &teacherBookings) {
  PayoutRequest view = PayoutRequest::fromMap(data, id);
  view.teacherUid = teacherUid;
  if (view.teacherName.isEmpty()) view.teacherName = teacherDisplayName(teacher);
  // What the payout is worth is what its bookings are worth, not what the request says.
  int recounted = 0;
  bool found = false;
  // Bookings belong to a payout by its reference. If the request says 500 and its two bookings
  // have base prices 200 and 150, the view shows 350.
  for (const BookingRequest &b : teacherBookings) {
    if (b.payoutRequestRef != view.ref) continue;
    found = true;
    recounted += b.basePriceEgp;
  }
  // Tested by `found` and not by the sum, so matching bookings worth nothing still give 0. With no
  // matching booking among those loaded, the request's own amount stays.
  if (found) view.amountEgp = recounted;
  return view;
}

QCoro::Task<TreasuryService::Data> TreasuryService::load() {
  Data data;
  data.settings = co_await platform_payment_settings::load();
  // An error in this query goes to the caller and ends the load, whereas a failed read of a single
  // teacher is caught in loadTeacher.
  const QuerySnapshot teachers =
      co_await Cloud::documents()
          .collection(QStringLiteral("teachers"))
          .where(FieldPath(QStringLiteral("appConfig.") + teacher_app_settings::showBooking.storedKey()),
                 WhereOp::equal, Json(true))
          .limit(kTeachersLimit)
          .get();
  std::vector<QCoro::Task<>> loads;
  loads.reserve(teachers.docs.size());
  // A QCoro task starts running when it is created, so this loop sets the teachers' reads going
  // side by side and the next one waits for them all. The teachers' results may arrive in any
  // order, so the lists are sorted only afterwards.
  for (const DocumentSnapshot &doc : teachers.docs) loads.push_back(loadTeacher(doc.id, doc.data, data));
  for (auto &task : loads) co_await std::move(task);
  std::stable_sort(data.bookings.begin(), data.bookings.end(),
                   [](const BookingRequest &a, const BookingRequest &b) { return a.createdAt > b.createdAt; });
  // Pending payouts come before the settled ones whatever their age; within each group the newest
  // is first.
  std::stable_sort(data.payouts.begin(), data.payouts.end(), [](const PayoutRequest &a, const PayoutRequest &b) {
    if (a.isPending() != b.isPending()) return a.isPending();
    return a.createdAt > b.createdAt;
  });
  co_return data;
}

// Only approved bookings count as money; a submitted transfer is counted as waiting but adds no
// amount. An approved free trial carries zero amounts and so changes neither sum.
TreasuryService::Totals TreasuryService::totalsOf(const QList<BookingRequest> &bookings,
                                                  const QList<PayoutRequest> &payouts) {
  Totals t;
  for (const BookingRequest &b : bookings) {
    if (b.status == booking_status::paymentSubmitted) ++t.waitingTransfers;
    if (b.status != booking_status::approved) continue;
    t.collected += b.totalEgp;
    t.platformEarnings += b.platformFeeEgp;
  }
  for (const PayoutRequest &p : payouts) {
    if (p.isPending()) ++t.pendingPayouts;
  }
  return t;
}

// Keeps the order of the given list, so a list from load() stays newest first.
QList<BookingRequest> TreasuryService::waitingTransfers(const QList<BookingRequest> &bookings) {
  QList<BookingRequest> waiting;
  for (const BookingRequest &b : bookings) {
    if (b.status == booking_status::paymentSubmitted) waiting.append(b);
  }
  return waiting;
}

// Builds the document without writing it. For a renewed code it is merged over the student's
// present summary: the keys set here are replaced and others are kept.
Json TreasuryService::portalSummary(const BookingRequest &booking, const QString &code, const QString &nowIso,
                                    const QString &validUntilIso) {
  const QString name = booking.studentName;
  const QString group = booking.packageLabel;
  Json summary = Json::object();
  summary["name"] = json::toStd(name.isEmpty() ? QStringLiteral(u"طالب جديد") : name);
  summary["studentCode"] = json::toStd(code);
  summary["gradeLabel"] = json::toStd(booking.grade);
  summary["groupName"] = json::toStd(group.isEmpty() ? QStringLiteral(u"اشتراك شهري") : group);
  summary["attendancePercent"] = 100;
  summary["feeStatus"] = "paid";
  summary["validUntil"] = json::toStd(validUntilIso);
  summary["lastBookingRef"] = json::toStd(booking.ref);
  // The first ten characters of an ISO time are its date, so the student reads the last day
  // without the hour.
  summary["teacherNote"] = json::toStd(QStringLiteral(u"تم تأكيد اشتراكك عبر منصة Tarnavelo بنجاح حتى ") +
                                       validUntilIso.left(10) + QLatin1Char('.'));
  summary["updatedAt"] = json::toStd(nowIso);
  return summary;
}

QCoro::Task<TreasuryService::Issued> TreasuryService::confirmPaymentAndIssueCode(BookingRequest booking) {
  const QString teacherUid = booking.teacherUid;
  const QString ref = booking.ref;
  // The student's own code with this teacher is renewed when it is a whole one; a short code
  // alone opens no summary, so it gets a new full code. A new code's random secret never names
  // another student's summary, and its short code is one no other booking of the teacher holds.
  const QString existing = student_portal_code::normalize(booking.existingStudentCode);
  // A renewal keeps its code and therefore its document id, so the same summary is extended. The
  // teacher's requests are read only in the other branch, where a new short code has to be found.
  const QString code =
      student_portal_code::isFull(existing)
          ? existing
          : student_portal_code::fullCode(co_await freeShortCodeOf(teacherUid), student_portal_code::newSecret());
  const QDateTime nowTime = Clock::now();
  const QString now = Clock::isoLocal(nowTime);
  // The period is counted from now for a renewal as well, not from the end of the earlier one. The
  // day count is widened to 64 bits before it is multiplied into seconds.
  const QString validUntil = Clock::isoLocal(nowTime.addSecs(qint64(kCodeDays) * 24 * 3600));
  // The summary, the platform's confirmation a verified review stands on, and the booking
  // approved, all or nothing.
  const QString portalId = student_portal_code::documentId(code);
  WriteBatch batch = Cloud::documents().batch();
  batch
      .set(Cloud::documents().doc(student_portal_summary::documentPath(teacherUid, portalId)),
           portalSummary(booking, code, now, validUntil), SetOptions::withMerge())
      .set(Cloud::documents().doc(verified_reviews::confirmationPath(teacherUid, portalId)),
           verified_reviews::confirmationDocument(ref))
      .update(Cloud::documents().doc(booking_request::documentPath(teacherUid, ref)),
              confirmFields(code, now, validUntil));
  co_await batch.commit();
  // Outside the batch and after it: if the commit throws, this is not reached and the look-up
  // record keeps its earlier status.
  co_await booking_lookup::followStatus(ref, booking_status::approved);
  co_return Issued{code, validUntil};
}

// The status returns to the one a priced acceptance gives, so the student can send a proof again.
// The booking is a copy, so the caller's list shows the old status until it is loaded again.
QCoro::Task<> TreasuryService::rejectTransfer(BookingRequest booking, QString reason) {
  const QString ref = booking.ref;
  co_await Cloud::documents().doc(booking_request::documentPath(booking.teacherUid, ref)).update(rejectFields(reason));
  co_await booking_lookup::followStatus(ref, booking_status::awaitingPayment);
}

// Built once and kept for the life of the program. rejectTransfer does not check its reason
// against this list, so other text is stored too.
const QStringList &TreasuryService::rejectReasons() {
  static const QStringList reasons = {QStringLiteral(u"رقم العملية المرجعي غير مطابق — يرجى مراجعته وإعادة الإرسال"),
                                      QStringLiteral(u"المبلغ المحوّل غير مكتمل — يرجى مراجعة الإجمالي المطلوب"),
                                      QStringLiteral(u"بيانات أو صورة الإيصال غير واضحة — يرجى إعادة الرفع")};
  return reasons;
}

QCoro::Task<QString> TreasuryService::receiptAddress(BookingRequest booking) {
  // The receipt is read at its own stored path, so the store checks who asks every time.
  const QString path = StudentBookingService::receiptPath(booking.teacherUid, booking.ref);
  co_return co_await Cloud::files().downloadUrl(path);
}
