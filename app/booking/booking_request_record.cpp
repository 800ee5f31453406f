/*
 * Converts a booking request between its stored document and the typed record. Both directions run
 * through one field visitor, which pairs each stored name with its member. fromMap keeps the raw
 * document and its id beside the typed values, and toMap reads that raw document again to learn
 * which members have changed since.
 */
#include "booking/booking_request_record.h"

#include "booking/booking_fields.h"
#include "booking/booking_request.h"
#include "booking/stored_record.h"

namespace {
// Visits every field with its stored name, so reading and writing cannot list different ones.
template <typename Record, typename Visit>
void eachBookingRequestField(Record &r, Visit &&visit) {
  namespace f = booking_field;
  // A new member needs its line here, or it is neither read nor written. Record is a template
  // parameter so that the same list serves the const records toMap passes.
  visit(f::ref, r.ref);
  visit(f::teacherUid, r.teacherUid);
  visit(f::teacherSlug, r.teacherSlug);
  visit(f::teacherName, r.teacherName);
  visit(f::studentUid, r.studentUid);
  visit(f::studentName, r.studentName);
  visit(f::grade, r.grade);
  visit(f::phone, r.phone);
  visit(f::packageLabel, r.packageLabel);
  visit(f::preferredSlot, r.preferredSlot);
  visit(f::existingStudentCode, r.existingStudentCode);
  visit(f::paymentMethod, r.paymentMethod);
  visit(f::senderPhoneOrIpa, r.senderPhoneOrIpa);
  visit(f::transferRef, r.transferRef);
  visit(f::transferReceiptUrl, r.transferReceiptUrl);
  visit(f::basePriceEgp, r.basePriceEgp);
  visit(f::platformFeeEgp, r.platformFeeEgp);
  visit(f::totalEgp, r.totalEgp);
  visit(f::status, r.status);
  visit(f::payoutStatus, r.payoutStatus);
  visit(f::issuedStudentCode, r.issuedStudentCode);
  visit(f::source, r.source);
  visit(f::createdAt, r.createdAt);
  visit(f::isFreeTrial, r.isFreeTrial);
  visit(f::confirmedSlot, r.confirmedSlot);
  visit(f::teacherAcceptNote, r.teacherAcceptNote);
  visit(f::teacherAcceptedAt, r.teacherAcceptedAt);
  visit(f::declineReason, r.declineReason);
  visit(f::declinedAt, r.declinedAt);
  visit(f::cancelledAt, r.cancelledAt);
  visit(f::paymentSubmittedAt, r.paymentSubmittedAt);
  visit(f::paymentRejectReason, r.paymentRejectReason);
  visit(f::approvedAt, r.approvedAt);
  visit(f::validUntil, r.validUntil);
  visit(f::payoutRequestRef, r.payoutRequestRef);
}

}  // namespace

BookingRequest BookingRequest::fromMap(const Json &data, const QString &documentId) {
  BookingRequest r;
  // The raw data is kept, not the normalized view, so that toMap writes over what was really
  // stored.
  r.stored_ = data.is_object() ? data : Json::object();
  r.documentId_ = documentId;
  eachBookingRequestField(r, stored_record::Reader{booking_request::normalized(documentId, r.stored_)});
  // Has to follow the visit, which fills the status from a view without the "pending" default;
  // this line replaces it.
  r.status = booking_request::status(r.stored_);
  return r;
}

Json BookingRequest::toMap() const {
  // An empty document with an id still counts as read.
  const bool wasRead = !stored_.empty() || !documentId_.isEmpty();
  // Read by the same rules, so a filled-in default such as "unpaid" equals itself here and does
  // not look like a change.
  const BookingRequest read = wasRead ? fromMap(stored_, documentId_) : BookingRequest();
  return stored_record::writeOver(stored_, wasRead ? &read : nullptr, *this,
                                  [](const auto &record, auto &&visit) { eachBookingRequestField(record, visit); });
}
