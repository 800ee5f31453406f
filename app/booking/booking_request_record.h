// A booking request as the services hand it to the screens: read once from its stored document
// with the readers' rules (texts trimmed, amounts truncated, a missing status "pending", a
// missing payout state "unpaid", second copies and older names as fallbacks), and written back
// over the document it was read from, so that keys it does not know and values it did not change
// keep their stored form.
#pragma once
#include <QString>

#include "platform/core/json.h"

struct BookingRequest {
  QString ref;
  QString teacherUid;
  QString teacherSlug;
  QString teacherName;
  QString studentUid;
  QString studentName;
  QString grade;
  QString phone;
  QString packageLabel;
  QString preferredSlot;
  QString existingStudentCode;
  QString paymentMethod;
  QString senderPhoneOrIpa;
  QString transferRef;
  QString transferReceiptUrl;
  int basePriceEgp = 0;
  int platformFeeEgp = 0;
  int totalEgp = 0;
  QString status;
  QString payoutStatus;
  QString issuedStudentCode;
  QString source;
  QString createdAt;
  bool isFreeTrial = false;
  QString confirmedSlot;
  QString teacherAcceptNote;
  QString teacherAcceptedAt;
  QString declineReason;
  QString declinedAt;
  QString cancelledAt;
  QString paymentSubmittedAt;
  QString paymentRejectReason;
  QString approvedAt;
  QString validUntil;
  QString payoutRequestRef;

  // The document's data and id (the reference when the data names none).
  static BookingRequest fromMap(const Json &data, const QString &documentId = {});
  // The document read last, with every field that differs from what was read written over it;
  // a record that was never read writes all its fields.
  Json toMap() const;

 private:
  Json stored_;
  QString documentId_;
};
