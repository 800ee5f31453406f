#include "booking/payout_service.h"

#include <QRandomGenerator>
#include <algorithm>

#include "booking/booking_request.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/clock.h"
#include "platform/core/user_facing_error.h"

namespace {
constexpr int kReferenceDraws = 5;

QString payoutPath(const QString &teacherUid, const QString &ref) {
  return QStringLiteral("teachers/") + teacherUid + QStringLiteral("/payout_requests/") + ref;
}

// The documents and fields each write holds (built outside the coroutines below).
Json accountFields(const QString &method, const QString &account) {
  return Json{{"payoutMethod", json::toStd(method)}, {"payoutAccount", json::toStd(account.trimmed())}};
}

Json payoutDocument(const PayoutService::Requester &r, const QString &ref, int amount, const QStringList &covered) {
  return Json{{"ref", json::toStd(ref)},
              {"teacherUid", json::toStd(r.uid)},
              {"teacherName", json::toStd(r.name)},
              {"teacherPhone", json::toStd(r.phone)},
              {"payoutMethod", json::toStd(r.payoutMethod)},
              {"payoutAccount", json::toStd(r.payoutAccount)},
              {"amountEgp", amount},
              {"bookingRefs", json::fromStringList(covered)},
              {"status", "pending"},
              {"adminTransferRef", ""},
              {"createdAt", json::toStd(Clock::isoLocal(Clock::now()))}};
}

Json requestedMark(const QString &ref) {
  return Json{{"payoutStatus", "requested"}, {"payoutRequestRef", json::toStd(ref)}};
}
Json paidMark() { return Json{{"payoutStatus", "paid"}}; }

Json settledFields(const QString &adminTransferRef) {
  return Json{{"status", "paid"},
              {"adminTransferRef", json::toStd(adminTransferRef.trimmed())},
              {"paidAt", json::toStd(Clock::isoLocal(Clock::now()))}};
}

Json outcome(const QString &ref, int amount, const QStringList &refs, int leftOver = 0) {
  return Json{{"ref", json::toStd(ref)},
              {"amountEgp", amount},
              {"bookingRefs", json::fromStringList(refs)},
              {"leftOverEgp", leftOver}};
}

QStringList listedRefs(const Json &payout) {
  QStringList refs;
  const Json &list = payout.value("bookingRefs", Json());
  if (!list.is_array()) return refs;
  for (const Json &item : list) {
    const QString ref = json::asText(item).trimmed();
    if (!ref.isEmpty() && !refs.contains(ref)) refs << ref;
  }
  return refs;
}
}  // namespace

QString PayoutService::newReference() {
  return QStringLiteral("PO-") + QString::number(100000 + QRandomGenerator::system()->bounded(900000));
}

bool PayoutService::isAvailable(const Json &booking) {
  const QString payout = booking_request::text(booking, "payoutStatus");
  return booking_request::status(booking) == booking_status::approved && payout != QLatin1String("paid") &&
         payout != QLatin1String("requested");
}

QList<Json> PayoutService::availableBookings(const QList<Json> &bookings) {
  QList<Json> available;
  for (const Json &b : bookings) {
    if (isAvailable(b)) available.append(b);
  }
  return available;
}

QCoro::Task<QList<Json>> PayoutService::loadOwn(QString teacherUid) {
  const QuerySnapshot snap =
      co_await Cloud::documents()
          .collection(QStringLiteral("teachers/") + teacherUid + QStringLiteral("/payout_requests"))
          .limit(40)
          .get();
  QList<Json> payouts;
  for (const DocumentSnapshot &doc : snap.docs) {
    Json payout = doc.data.is_object() ? doc.data : Json::object();
    if (json::asText(payout.value("ref", Json(""))).trimmed().isEmpty()) payout["ref"] = json::toStd(doc.id);
    payouts.append(payout);
  }
  std::stable_sort(payouts.begin(), payouts.end(), [](const Json &a, const Json &b) {
    return json::asText(a.value("createdAt", Json(""))) > json::asText(b.value("createdAt", Json("")));
  });
  co_return payouts;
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
    if (!booking.exists || !PayoutService::isAvailable(booking_request::normalized(booking.id, booking.data))) continue;
    const int price = booking_request::amount(booking.data, "basePriceEgp");
    available += price;
    if (covered.size() >= PayoutService::kMostBookingsPerRequest || covered.contains(ref)) continue;
    amount += price;
    covered << ref;
  }
  if (covered.isEmpty())
    throw UserFacingError(QStringLiteral(u"لا توجد حجوزات متاحة للسحب حالياً؛ ربما أُدرجت في طلب سحب آخر."));
  if (available < minPayoutEgp) {
    throw UserFacingError(QStringLiteral(u"الحد الأدنى لطلب السحب هو ") + QString::number(minPayoutEgp) +
                          QStringLiteral(u" ج.م (رصيدك المتاح حالياً: ") + QString::number(available) +
                          QStringLiteral(u" ج.م)."));
  }
  // Six random digits may name an earlier request: that one is never replaced.
  QString ref;
  for (int draw = 0; draw < kReferenceDraws && ref.isEmpty(); ++draw) {
    const QString candidate = PayoutService::newReference();
    const DocumentSnapshot taken = co_await tx.get(Cloud::documents().doc(payoutPath(requester.uid, candidate)));
    if (!taken.exists) ref = candidate;
  }
  if (ref.isEmpty()) throw UserFacingError(QStringLiteral(u"تعذر إصدار رقم لطلب السحب، حاول مرة أخرى."));
  tx.set(Cloud::documents().doc(payoutPath(requester.uid, ref)), payoutDocument(requester, ref, amount, covered));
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
  std::function<QCoro::Task<Json>(Transaction &)> body = [requester, bookingRefs, minPayoutEgp](Transaction &tx) {
    return requestInTransaction(tx, requester, bookingRefs, minPayoutEgp);
  };
  return Cloud::documents().runTransaction(std::move(body));
}
}  // namespace

QCoro::Task<PayoutService::Requested> PayoutService::requestPayout(Requester requester, QStringList bookingRefs,
                                                                   int minPayoutEgp) {
  const Json result = co_await runRequest(requester, bookingRefs, minPayoutEgp);
  co_return Requested{json::asText(result.at("ref")), json::integer(result, "amountEgp"),
                      json::stringList(result, "bookingRefs"), json::integer(result, "leftOverEgp")};
}

QString PayoutService::requestedSentence(const Requested &requested) {
  QString sentence = QStringLiteral(u"تم إرسال طلب سحب (") + QString::number(requested.amountEgp) +
                     QStringLiteral(u" ج.م) برقم ") + requested.ref + QStringLiteral(u" لخزينة المنصة بنجاح!");
  if (requested.leftOverEgp > 0) {
    sentence += QStringLiteral(u" يضم الطلب الواحد ") + QString::number(kMostBookingsPerRequest) +
                QStringLiteral(u" حجوزات على الأكثر؛ اطلب سحب الباقي (") + QString::number(requested.leftOverEgp) +
                QStringLiteral(u" ج.م) بطلب آخر.");
  }
  return sentence;
}

namespace {
QCoro::Task<Json> settleInTransaction(Transaction &tx, QString teacherUid, QString ref, QString adminTransferRef) {
  const DocumentSnapshot payout = co_await tx.get(Cloud::documents().doc(payoutPath(teacherUid, ref)));
  if (!payout.exists) throw UserFacingError(QStringLiteral(u"طلب السحب ") + ref + QStringLiteral(u" غير موجود."));
  if (json::asText(payout.data.value("status", Json(""))) == QLatin1String("paid")) {
    throw UserFacingError(QStringLiteral(u"تمت تسوية طلب السحب ") + ref + QStringLiteral(u" من قبل، ولن يُحوَّل مرتين."));
  }
  QStringList paid;
  for (const QString &booking : listedRefs(payout.data)) {
    const DocumentSnapshot snap =
        co_await tx.get(Cloud::documents().doc(booking_request::documentPath(teacherUid, booking)));
    if (!snap.exists)
      throw UserFacingError(QStringLiteral(u"الحجز ") + booking + QStringLiteral(u" المدرج في الطلب غير موجود."));
    // A booking counts only while it waits under this very request.
    if (booking_request::text(snap.data, "payoutStatus") != QLatin1String("requested") ||
        booking_request::text(snap.data, "payoutRequestRef") != ref) {
      continue;
    }
    paid << booking;
  }
  // The amount is the one the store took with the request, the sum of the bookings it names.
  tx.update(Cloud::documents().doc(payoutPath(teacherUid, ref)), settledFields(adminTransferRef));
  for (const QString &booking : paid) {
    tx.update(Cloud::documents().doc(booking_request::documentPath(teacherUid, booking)), paidMark());
  }
  co_return outcome(ref, json::integer(payout.data, "amountEgp"), paid);
}
}  // namespace

namespace {
QCoro::Task<Json> runSettlement(const QString &teacherUid, const QString &ref, const QString &adminTransferRef) {
  std::function<QCoro::Task<Json>(Transaction &)> body = [teacherUid, ref, adminTransferRef](Transaction &tx) {
    return settleInTransaction(tx, teacherUid, ref, adminTransferRef);
  };
  return Cloud::documents().runTransaction(std::move(body));
}
}  // namespace

QCoro::Task<PayoutService::Settled> PayoutService::settlePayout(QString teacherUid, QString ref,
                                                                QString adminTransferRef) {
  const Json result = co_await runSettlement(teacherUid, ref, adminTransferRef);
  co_return Settled{json::integer(result, "amountEgp"), json::stringList(result, "bookingRefs")};
}
