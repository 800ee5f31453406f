/*
 * Turns a stored payout document into typed fields and back through one field visitor, and builds
 * the paths where such documents live. The record keeps both the document and its id, because
 * writing needs the two to rebuild the values as first read and tell which fields changed since.
 */
#include "booking/payout_request.h"

#include "booking/booking_fields.h"
#include "booking/booking_request.h"
#include "booking/stored_record.h"

namespace {
const QString kPayoutCollection = QStringLiteral("payout_requests");

template <typename Record, typename Visit>
void eachPayoutRequestField(Record &r, Visit &&visit) {
  namespace f = payout_field;
  visit(f::ref, r.ref);
  visit(f::teacherUid, r.teacherUid);
  visit(f::teacherName, r.teacherName);
  visit(f::teacherPhone, r.teacherPhone);
  visit(f::payoutMethod, r.payoutMethod);
  visit(f::payoutAccount, r.payoutAccount);
  visit(f::amountEgp, r.amountEgp);
  visit(f::bookingRefs, r.bookingRefs);
  visit(f::status, r.status);
  visit(f::adminTransferRef, r.adminTransferRef);
  visit(f::createdAt, r.createdAt);
  visit(f::paidAt, r.paidAt);
}

}  // namespace

PayoutRequest PayoutRequest::fromMap(const Json &data, const QString &documentId) {
  PayoutRequest r;
  r.stored_ = data.is_object() ? data : Json::object();
  r.documentId_ = documentId;
  eachPayoutRequestField(r, stored_record::Reader{r.stored_});
  // Documents without a reference of their own are still addressable by it, as the id is the last
  // part of documentPath().
  if (r.ref.isEmpty()) r.ref = documentId;
  return r;
}

Json PayoutRequest::toMap() const {
  // Either a non-empty document or an id marks the record as read; with neither it counts as new
  // and has no baseline.
  const bool wasRead = !stored_.empty() || !documentId_.isEmpty();
  // The id is passed again so that a reference taken from it matches the baseline and does not
  // count as a change.
  const PayoutRequest read = wasRead ? fromMap(stored_, documentId_) : PayoutRequest();
  return stored_record::writeOver(stored_, wasRead ? &read : nullptr, *this,
                                  [](const auto &record, auto &&visit) { eachPayoutRequestField(record, visit); });
}

bool PayoutRequest::isPending() const { return status == payout_status::pending; }

namespace payout_request {
QString collectionPath(const QString &teacherUid) {
  return QStringLiteral("teachers/") + teacherUid + QLatin1Char('/') + kPayoutCollection;
}
QString documentPath(const QString &teacherUid, const QString &ref) {
  return collectionPath(teacherUid) + QLatin1Char('/') + ref;
}
}  // namespace payout_request
