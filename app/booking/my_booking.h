// One of the student's own requests as the device keeps it in its list ("my_booking_requests_v1"),
// as the services hand it to the student's screens: read once with the readers' rules (texts
// trimmed, amounts truncated, a missing status "pending", a flag true only for the boolean true)
// and written back over the entry it was read from, so what the screens did not change keeps
// its stored form.
#pragma once
#include <QList>
#include <QString>

#include "platform/core/json.h"

struct MyBooking {
  QString ref;
  QString teacherUid;
  QString slug;  // the teacher's slug (the request's teacherSlug)
  QString teacherName;
  QString packageLabel;
  QString preferredSlot;
  QString status;
  QString issuedStudentCode;
  int basePriceEgp = 0;
  int platformFeeEgp = 0;
  int totalEgp = 0;
  QString createdAt;
  QString confirmedSlot;
  QString teacherAcceptNote;
  QString declineReason;
  QString paymentRejectReason;
  QString validUntil;
  QString transferReceiptUrl;
  bool isFreeTrial = false;

  static MyBooking fromMap(const Json &entry);
  static QList<MyBooking> fromMaps(const QList<Json> &entries);
  // The entry read last, with every field that differs from what was read written over it.
  Json toMap() const;

 private:
  Json stored_;
  bool wasRead_ = false;
};
