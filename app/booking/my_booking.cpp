/*
 * Turns a stored booking entry into typed fields and back through one field visitor, so that
 * reading and writing name the same keys. The record keeps the entry it came from, and writing
 * reads that entry again to have a baseline for the comparison.
 */
#include "booking/my_booking.h"

#include "booking/booking_fields.h"
#include "booking/booking_request.h"
#include "booking/stored_record.h"

namespace {
const QString kSlug = QStringLiteral("slug");

template <typename Record, typename Visit>
void eachMyBookingField(Record &r, Visit &&visit) {
  namespace f = booking_field;
  visit(f::ref, r.ref);
  visit(f::teacherUid, r.teacherUid);
  visit(kSlug, r.slug);
  visit(f::teacherName, r.teacherName);
  visit(f::packageLabel, r.packageLabel);
  visit(f::preferredSlot, r.preferredSlot);
  visit(f::status, r.status);
  visit(f::issuedStudentCode, r.issuedStudentCode);
  visit(f::basePriceEgp, r.basePriceEgp);
  visit(f::platformFeeEgp, r.platformFeeEgp);
  visit(f::totalEgp, r.totalEgp);
  visit(f::createdAt, r.createdAt);
  visit(f::confirmedSlot, r.confirmedSlot);
  visit(f::teacherAcceptNote, r.teacherAcceptNote);
  visit(f::declineReason, r.declineReason);
  visit(f::paymentRejectReason, r.paymentRejectReason);
  visit(f::validUntil, r.validUntil);
  visit(f::transferReceiptUrl, r.transferReceiptUrl);
  visit(f::isFreeTrial, r.isFreeTrial);
}

}  // namespace

MyBooking MyBooking::fromMap(const Json &entry) {
  MyBooking b;
  b.stored_ = entry.is_object() ? entry : Json::object();
  b.wasRead_ = true;
  eachMyBookingField(b, stored_record::Reader{b.stored_});
  // Must follow the visitor, which has just filled the status as a plain field; the shared status
  // rule has the last word.
  b.status = booking_request::status(b.stored_);
  return b;
}

QList<MyBooking> MyBooking::fromMaps(const QList<Json> &entries) {
  QList<MyBooking> bookings;
  for (const Json &entry : entries) bookings.append(fromMap(entry));
  return bookings;
}

Json MyBooking::toMap() const {
  // Reading the entry again repeats its trimming and truncation, so these alone are no change: a
  // stored 150.7 gives 150 on both sides and stays 150.7.
  const MyBooking read = wasRead_ ? fromMap(stored_) : MyBooking();
  return stored_record::writeOver(stored_, wasRead_ ? &read : nullptr, *this,
                                  [](const auto &record, auto &&visit) { eachMyBookingField(record, visit); });
}
