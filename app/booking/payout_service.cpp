/*
 * Files and settles teachers' payout requests, keeping each request and the bookings it covers in
 * step by changing them in one transaction. Filing reads the bookings again, takes the available
 * ones up to a cap, stores the request and marks them as requested under its reference; it repeats
 * with the rest until nothing is left over. Settling later follows that reference back and marks
 * the request and its bookings as paid. The transaction bodies hand their results over as a Json
 * map built by outcome(), which the public methods unpack.
 */
#include "booking/payout_service.h"

#include <QRandomGenerator>
#include <algorithm>

#include "booking/booking_fields.h"
#include "booking/booking_log.h"
#include "booking/stored_record.h"
#include "booking/booking_request.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/arabic_count.h"
#include "platform/core/clock.h"
#include "platform/core/user_facing_error.h"

namespace {
// Limits how many references one filing tries before it gives up with an error.
constexpr int kReferenceDraws = 5;

using payout_request::documentPath;

using stored_record::key;

// The documents and fields each write holds (built outside the coroutines below).
Json accountFields(const QString &method, const QString &account) {
  // Only the account is trimmed; the method is stored as given.
  return Json{{key(payout_field::payoutMethod), json::toStd(method)},
              {key(payout_field::payoutAccount), json::toStd(account.trimmed())}};
}

// A new request is written whole: every field in its stored order, no payment time yet.
Json payoutDocument(const PayoutService::Requester &r, const QString &ref, int amount, const QStringList &covered) {
  PayoutRequest payout;
  payout.ref = ref;
  payout.teacherUid = r.uid;
  payout.teacherName = r.name;
  payout.teacherPhone = r.phone;
  payout.payoutMethod = r.payoutMethod;
  payout.payoutAccount = r.payoutAccount;
  payout.amountEgp = amount;
  payout.bookingRefs = covered;
  payout.status = payout_status::pending;
  payout.createdAt = Clock::isoLocal(Clock::now());
  // The record was never read from a document, so toMap() writes its fields without comparing them
  // to a baseline.
  Json document = payout.toMap();
  // Removes the blank payment time, so the field stays absent until settledFields() adds it.
  document.erase(key(payout_field::paidAt));
  return document;
}

Json requestedMark(const QString &ref) {
  // The two fields belong together: settlement pays a booking only if it is marked as requested
  // and names the request being settled.
  return Json{{key(booking_field::payoutStatus), json::toStd(booking_payout::requested)},
              {key(booking_field::payoutRequestRef), json::toStd(ref)}};
}

// Leaves the booking's request reference in place, so a paid booking still tells which request
// paid it.
Json paidMark() { return Json{{key(booking_field::payoutStatus), json::toStd(booking_payout::paid)}}; }

Json settledFields(const QString &adminTransferRef) {
  return Json{{key(payout_field::status), json::toStd(payout_status::paid)},
              {key(payout_field::adminTransferRef), json::toStd(adminTransferRef.trimmed())},
              {key(payout_field::paidAt), json::toStd(Clock::isoLocal(Clock::now()))}};
}

Json outcome(const QString &ref, int amount, const QStringList &refs, int leftOver = 0) {
  // These keys are read back by name in requestPayout() and settlePayout(), so a renamed key must
  // change there too.
  return Json{{"ref", json::toStd(ref)},
              {"amountEgp", amount},
              {"bookingRefs", json::fromStringList(refs)},
              {"leftOverEgp", leftOver}};
}

}  // namespace

QString PayoutService::newReference() {
  // The draw is 0 to 899999, so the number runs from 100000 to 999999 and has six digits without
  // padding.
  return QStringLiteral("PO-") + QString::number(100000 + QRandomGenerator::system()->bounded(900000));
}

bool PayoutService::isAvailable(const BookingRequest &booking) {
  // Screens and the filing transaction share this rule, so a booking offered for payout is judged
  // the same way when it is claimed.
  return booking.status == booking_status::approved && booking.payoutStatus != booking_payout::paid &&
         booking.payoutStatus != booking_payout::requested;
}

QList<BookingRequest> PayoutService::availableBookings(const QList<BookingRequest> &bookings) {
  QList<BookingRequest> available;
  for (const BookingRequest &b : bookings) {
    if (isAvailable(b)) available.append(b);
  }
  return available;
}

QCoro::Task<QList<PayoutRequest>> PayoutService::loadOwn(QString teacherUid) {
  const QuerySnapshot snap =
      co_await Cloud::documents().collection(payout_request::collectionPath(teacherUid)).limit(40).get();
  QList<PayoutRequest> payouts;
  for (const DocumentSnapshot &doc : snap.docs) payouts.append(PayoutRequest::fromMap(doc.data, doc.id));
  // The times are compared as text, which puts the newest first for ISO stamps of one form; equal
  // ones keep the order they were read in.
  std::stable_sort(payouts.begin(), payouts.end(),
                   [](const PayoutRequest &a, const PayoutRequest &b) { return a.createdAt > b.createdAt; });
  co_return payouts;
}

QCoro::Task<PayoutService::PayoutAccount> PayoutService::loadPayoutAccount(QString teacherUid) {
  const DocumentSnapshot teacher = co_await Cloud::documents().doc(QStringLiteral("teachers/") + teacherUid).get();
  co_return PayoutAccount{json::string(teacher.data, key(payout_field::payoutMethod).c_str()).trimmed(),
                          json::string(teacher.data, key(payout_field::payoutAccount).c_str()).trimmed()};
}

QCoro::Task<> PayoutService::savePayoutAccount(QString teacherUid, QString method, QString account) {
  co_await Cloud::documents()
      .doc(QStringLiteral("teachers/") + teacherUid)
      .set(accountFields(method, account), SetOptions::withMerge());
}

namespace {
QCoro::Task<Json> requestInTransaction(Transaction &tx, PayoutService::Requester requester, QStringList bookingRefs,
                                       int minPayoutEgp) {
  int amount = 0;
  int available = 0;
  QStringList covered;
  for (const QString &ref : bookingRefs) {
    const DocumentSnapshot booking =
        co_await tx.get(Cloud::documents().doc(booking_request::documentPath(requester.uid, ref)));
    // A booking that is gone is passed over, so one stale reference does not block the rest.
    if (!booking.exists) continue;
    const BookingRequest request = BookingRequest::fromMap(booking.data, booking.id);
    // Checked against the document read in this transaction, not the caller's list, so a booking
    // claimed by another request in the meantime is left out.
    if (!PayoutService::isAvailable(request)) continue;
    const int price = request.basePriceEgp;
    // Counted before the cap is applied, so bookings that must wait for a later request still help
    // to reach the minimum. If the cap were 2, three bookings of 100 would give 300 available, an
    // amount of 200 and 100 left over.
    available += price;
    if (covered.size() >= PayoutService::kMostBookingsPerRequest || covered.contains(ref)) continue;
    amount += price;
    covered << ref;
  }
  if (covered.isEmpty())
    throw UserFacingError(QStringLiteral(u"لا توجد حجوزات متاحة للسحب حالياً؛ ربما أُدرجت في طلب سحب آخر."));
  // Compares the whole available balance, not the capped amount, with the minimum.
  if (available < minPayoutEgp) {
    throw UserFacingError(QStringLiteral(u"الحد الأدنى لطلب السحب هو ") + QString::number(minPayoutEgp) +
                          QStringLiteral(u" ج.م (رصيدك المتاح حالياً: ") + QString::number(available) +
                          QStringLiteral(u" ج.م)."));
  }
  // Six random digits may name an earlier request: that one is never replaced.
  QString ref;
  for (int draw = 0; draw < kReferenceDraws && ref.isEmpty(); ++draw) {
    const QString candidate = PayoutService::newReference();
    const DocumentSnapshot taken = co_await tx.get(Cloud::documents().doc(documentPath(requester.uid, candidate)));
    // A taken reference leaves ref empty and the loop draws again; the first free one ends it.
    if (!taken.exists) ref = candidate;
  }
  if (ref.isEmpty()) throw UserFacingError(QStringLiteral(u"تعذر إصدار رقم لطلب السحب، حاول مرة أخرى."));
  // From here on the transaction writes. The request and the marks on its bookings take effect
  // together, so no booking is left pointing at a request that was not stored.
  tx.set(Cloud::documents().doc(documentPath(requester.uid, ref)), payoutDocument(requester, ref, amount, covered));
  for (const QString &booking : covered) {
    tx.update(Cloud::documents().doc(booking_request::documentPath(requester.uid, booking)), requestedMark(ref));
  }
  co_return outcome(ref, amount, covered, available - amount);
}
}  // namespace

namespace {
// Not a coroutine itself, so the transaction's body is no temporary of a coroutine frame.
QCoro::Task<Json> runRequest(const PayoutService::Requester &requester, const QStringList &bookingRefs,
                             int minPayoutEgp) {
  // The arguments are captured by value, so the body does not depend on the caller's references
  // once this function has returned its task.
  std::function<QCoro::Task<Json>(Transaction &)> body = [requester, bookingRefs, minPayoutEgp](Transaction &tx) {
    return requestInTransaction(tx, requester, bookingRefs, minPayoutEgp);
  };
  return Cloud::documents().runTransaction(std::move(body));
}
}  // namespace

QCoro::Task<PayoutService::Requested> PayoutService::requestPayout(Requester requester, QStringList bookingRefs,
                                                                   int minPayoutEgp) {
  Requested requested;
  QStringList left = bookingRefs;
  int minimum = minPayoutEgp;
  // Each round is a transaction of its own, and a later failure does not undo earlier rounds. A
  // successful round covers at least one booking, since an empty one throws, so the list shrinks
  // and the loop ends.
  while (!left.isEmpty()) {
    Json result;
    try {
      result = co_await runRequest(requester, left, minimum);
    } catch (const std::exception &error) {
      // With nothing filed yet the error is the caller's. After a first success it is only logged,
      // and the caller gets what was filed along with the amount still left over.
      if (requested.refs.isEmpty()) throw;
      qCWarning(lcBooking) << "A later payout request of" << requester.uid << "was not filed:" << error.what();
      break;
    }
    const QStringList covered = json::stringList(result, "bookingRefs");
    requested.refs << json::asText(result.at("ref"));
    // Amounts add up over the rounds while the left-over figure is replaced. A round of 200 with
    // 100 left, then one of 100 with 0 left, reports 300, two references and nothing left over.
    requested.amountEgp += json::integer(result, "amountEgp");
    requested.bookingRefs << covered;
    requested.leftOverEgp = json::integer(result, "leftOverEgp");
    if (requested.leftOverEgp <= 0) break;
    // Takes out only what this round covered; bookings it passed over are tried again in the next
    // round.
    for (const QString &ref : covered) left.removeAll(ref);
    // The balance met the minimum as a whole; the rest of it follows under no minimum of its own.
    minimum = 0;
  }
  co_return requested;
}

QString PayoutService::requestedSentence(const Requested &requested) {
  QString sentence = QStringLiteral(u"تم إرسال طلب سحب (") + QString::number(requested.amountEgp) +
                     QStringLiteral(u" ج.م) برقم ") + requested.refs.join(QStringLiteral(u"، ")) +
                     QStringLiteral(u" لخزينة المنصة بنجاح!");
  // Above 0 only when a later round failed, so the teacher learns which part still has to be
  // requested.
  if (requested.leftOverEgp > 0) {
    sentence += QStringLiteral(u" تعذر تسجيل الباقي (") + QString::number(requested.leftOverEgp) +
                QStringLiteral(u" ج.م) الآن؛ اطلب سحبه بطلب آخر.");
  }
  return sentence;
}

namespace {
QCoro::Task<Json> settleInTransaction(Transaction &tx, QString teacherUid, QString ref, QString adminTransferRef) {
  const DocumentSnapshot snapshot = co_await tx.get(Cloud::documents().doc(documentPath(teacherUid, ref)));
  if (!snapshot.exists) throw UserFacingError(QStringLiteral(u"طلب السحب ") + ref + QStringLiteral(u" غير موجود."));
  const PayoutRequest payout = PayoutRequest::fromMap(snapshot.data, snapshot.id);
  // Read inside the transaction, so a request that is already settled is refused before anything
  // is written.
  if (payout.status == payout_status::paid) {
    throw UserFacingError(QStringLiteral(u"تمت تسوية طلب السحب ") + ref + QStringLiteral(u" من قبل، ولن يُحوَّل مرتين."));
  }
  QStringList paid;
  for (const QString &booking : payout.bookingRefs) {
    const DocumentSnapshot snap =
        co_await tx.get(Cloud::documents().doc(booking_request::documentPath(teacherUid, booking)));
    // Unlike in filing, a missing booking stops the whole settlement, and the request stays
    // unpaid.
    if (!snap.exists)
      throw UserFacingError(QStringLiteral(u"الحجز ") + booking + QStringLiteral(u" المدرج في الطلب غير موجود."));
    // A booking counts only while it waits under this very request.
    const BookingRequest request = BookingRequest::fromMap(snap.data, snap.id);
    // A booking that is already paid or has moved to another request keeps its marks, and the
    // settlement goes on without it.
    if (request.payoutStatus != booking_payout::requested || request.payoutRequestRef != ref) {
      continue;
    }
    paid << booking;
  }
  // The amount is the one the store took with the request, the sum of the bookings it names.
  tx.update(Cloud::documents().doc(documentPath(teacherUid, ref)), settledFields(adminTransferRef));
  // Only the bookings that passed the check are marked, in the same transaction as the request's
  // own change to paid.
  for (const QString &booking : paid) {
    tx.update(Cloud::documents().doc(booking_request::documentPath(teacherUid, booking)), paidMark());
  }
  co_return outcome(ref, payout.amountEgp, paid);
}
}  // namespace

namespace {
QCoro::Task<Json> runSettlement(const QString &teacherUid, const QString &ref, const QString &adminTransferRef) {
  // Holds its own copies of the three texts, for the same reason as the body in runRequest().
  std::function<QCoro::Task<Json>(Transaction &)> body = [teacherUid, ref, adminTransferRef](Transaction &tx) {
    return settleInTransaction(tx, teacherUid, ref, adminTransferRef);
  };
  return Cloud::documents().runTransaction(std::move(body));
}
}  // namespace

QCoro::Task<PayoutService::Settled> PayoutService::settlePayout(QString teacherUid, QString ref,
                                                                QString adminTransferRef) {
  const Json result = co_await runSettlement(teacherUid, ref, adminTransferRef);
  // The bookings returned are those marked just now, which can be fewer than the request lists.
  co_return Settled{json::integer(result, "amountEgp"), json::stringList(result, "bookingRefs")};
}
