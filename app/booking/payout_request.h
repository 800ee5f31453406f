// A teacher's payout request ("teachers/<uid>/payout_requests/<ref>") as the services hand it to
// the screens: read once from its stored document (texts trimmed, the amount truncated, the
// listed bookings without blanks or repeats, the reference the document id when blank) and
// written back over the document it was read from, so that what it did not change keeps its
// stored form.
#pragma once
#include <QString>
#include <QStringList>

#include "platform/core/json.h"

struct PayoutRequest {
  QString ref;
  QString teacherUid;
  QString teacherName;
  QString teacherPhone;
  QString payoutMethod;
  QString payoutAccount;
  int amountEgp = 0;
  QStringList bookingRefs;
  QString status;
  QString adminTransferRef;
  QString createdAt;
  QString paidAt;

  static PayoutRequest fromMap(const Json &data, const QString &documentId = {});
  // The document read last, with every field that differs from what was read written over it;
  // a record that was never read writes all its fields.
  Json toMap() const;

  bool isPending() const;

 private:
  Json stored_;
  QString documentId_;
};

namespace payout_request {
// "teachers/<teacherUid>/payout_requests".
QString collectionPath(const QString &teacherUid);
// "teachers/<teacherUid>/payout_requests/<ref>".
QString documentPath(const QString &teacherUid, const QString &ref);
}  // namespace payout_request
