// The stored field names of the booking documents, spelt once: the records read and write them
// through these, and the store's access rules name the same fields through the same constants,
// so a field cannot be renamed in one place and kept in another.
#pragma once
#include <QString>

namespace booking_field {
// An inline constant is one object shared by all sources that include this header.
// booking_lookup::recordOf copies this field by the literal "ref", so the two spellings have to
// agree; the same goes for teacherUid, teacherSlug, teacherName and status.
inline const QString ref = QStringLiteral("ref");
// A separate key from ref: the look-up record is built from "ref", and a value stored only under
// this name does not reach it.
inline const QString bookingRef = QStringLiteral("bookingRef");
inline const QString teacherUid = QStringLiteral("teacherUid");
// The device's entry made by booking_lookup::localEntry holds this value under the shorter key
// "slug", so the constant does not fit there.
inline const QString teacherSlug = QStringLiteral("teacherSlug");
inline const QString teacherName = QStringLiteral("teacherName");
inline const QString studentUid = QStringLiteral("studentUid");
inline const QString studentName = QStringLiteral("studentName");
inline const QString grade = QStringLiteral("grade");
inline const QString gradeLabel = QStringLiteral("gradeLabel");
inline const QString phone = QStringLiteral("phone");
inline const QString packageLabel = QStringLiteral("packageLabel");
inline const QString preferredSlot = QStringLiteral("preferredSlot");
inline const QString preferredTime = QStringLiteral("preferredTime");
inline const QString existingStudentCode = QStringLiteral("existingStudentCode");
inline const QString paymentMethod = QStringLiteral("paymentMethod");
inline const QString senderPhoneOrIpa = QStringLiteral("senderPhoneOrIpa");
inline const QString transferRef = QStringLiteral("transferRef");
// An older name of transferRef that readers still accept; nothing writes it.
inline const QString paymentRef = QStringLiteral("paymentRef");
inline const QString transferReceiptUrl = QStringLiteral("transferReceiptUrl");
inline const QString basePriceEgp = QStringLiteral("basePriceEgp");
inline const QString platformFeeRate = QStringLiteral("platformFeeRate");
inline const QString platformFeePercent = QStringLiteral("platformFeePercent");
inline const QString platformFeeEgp = QStringLiteral("platformFeeEgp");
// The follow-up messages take the total as a whole number and name the sum only from 1 up; 0
// selects the wording without an amount.
inline const QString totalEgp = QStringLiteral("totalEgp");
// followStatus writes this key again in the public look-up record, so both documents must go on
// using the same name.
inline const QString status = QStringLiteral("status");
// Its values come from booking_payout, not from payout_status.
inline const QString payoutStatus = QStringLiteral("payoutStatus");
inline const QString issuedStudentCode = QStringLiteral("issuedStudentCode");
inline const QString source = QStringLiteral("source");
inline const QString createdAt = QStringLiteral("createdAt");
inline const QString isFreeTrial = QStringLiteral("isFreeTrial");
// When it is filled, it takes precedence over preferredSlot for the schedule label of a group made
// from the booking.
inline const QString confirmedSlot = QStringLiteral("confirmedSlot");
inline const QString teacherAcceptNote = QStringLiteral("teacherAcceptNote");
inline const QString teacherAcceptedAt = QStringLiteral("teacherAcceptedAt");
inline const QString declineReason = QStringLiteral("declineReason");
inline const QString declinedAt = QStringLiteral("declinedAt");
inline const QString cancelledAt = QStringLiteral("cancelledAt");
inline const QString paymentSubmittedAt = QStringLiteral("paymentSubmittedAt");
inline const QString paymentRejectReason = QStringLiteral("paymentRejectReason");
inline const QString approvedAt = QStringLiteral("approvedAt");
inline const QString validUntil = QStringLiteral("validUntil");
inline const QString payoutRequestRef = QStringLiteral("payoutRequestRef");
}  // namespace booking_field

namespace payout_field {
// Some names here repeat those of booking_field, such as ref, status and createdAt. Keep the
// namespace written out: with both namespaces opened in one scope, these names would be ambiguous.
inline const QString ref = QStringLiteral("ref");
inline const QString teacherUid = QStringLiteral("teacherUid");
inline const QString teacherName = QStringLiteral("teacherName");
inline const QString teacherPhone = QStringLiteral("teacherPhone");
inline const QString payoutMethod = QStringLiteral("payoutMethod");
inline const QString payoutAccount = QStringLiteral("payoutAccount");
inline const QString amountEgp = QStringLiteral("amountEgp");
// Differs from booking_field::bookingRef by the final letter alone, so a mix-up compiles and then
// looks for a different key.
inline const QString bookingRefs = QStringLiteral("bookingRefs");
inline const QString status = QStringLiteral("status");
inline const QString adminTransferRef = QStringLiteral("adminTransferRef");
inline const QString createdAt = QStringLiteral("createdAt");
inline const QString paidAt = QStringLiteral("paidAt");
}  // namespace payout_field

namespace payout_status {
// These words are stored as text: changing one here would leave documents that already hold the
// old word unmatched.
inline const QString pending = QStringLiteral("pending");
inline const QString paid = QStringLiteral("paid");
}  // namespace payout_status

// A booking's payout state ("payoutStatus"), independent of its status.
namespace booking_payout {
// Neither this word nor "requested" occurs in payout_status; "paid" is the one value spelt alike
// in both, so a comparison against the wrong set can seem to work for paid bookings and fail for
// the others.
inline const QString unpaid = QStringLiteral("unpaid");
inline const QString requested = QStringLiteral("requested");
inline const QString paid = QStringLiteral("paid");
}  // namespace booking_payout
