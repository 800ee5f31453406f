// One student's request for a live lesson or a group seat, kept as one document under the
// teacher ("teachers/<teacherUid>/booking_requests/<ref>") from the moment it is sent until it is
// closed; every later step changes fields of that same document. This file holds its statuses,
// its reference, its money rule, the document a creation writes, the device's local entry and
// the read view with usable values.
#pragma once
#include <QString>
#include <QStringList>

#include "platform/core/json.h"

namespace booking_status {
inline const QString pending = QStringLiteral("pending");
inline const QString awaitingPayment = QStringLiteral("awaiting_payment");
inline const QString paymentSubmitted = QStringLiteral("payment_submitted");
inline const QString approved = QStringLiteral("approved");
inline const QString declined = QStringLiteral("declined");
inline const QString cancelled = QStringLiteral("cancelled");
}  // namespace booking_status

namespace booking_request {
inline const QString collection = QStringLiteral("booking_requests");
// The fixed marker of requests made in this application.
inline const QString sourceMarker = QStringLiteral("tarnavelo_desktop");
inline constexpr double feeRate = 0.14;
inline constexpr int feePercent = 14;
// The largest price a request carries, so that no sum runs over.
inline constexpr int mostPriceEgp = 1000000;

// "teachers/<teacherUid>/booking_requests".
QString collectionPath(const QString &teacherUid);
// "teachers/<teacherUid>/booking_requests/<ref>".
QString documentPath(const QString &teacherUid, const QString &ref);

// "BK-" and six characters from the capitals without I and O and the digits 2 to 9, drawn from
// the system's cryptographic source.
QString newReference();
// The alphabet's form, as a whole-match regular expression.
QString referencePattern();
// What the user typed or pasted, read as every code is (typed_secret::plainCode), with "BK-" in
// front when it was missing.
QString normalizeTypedReference(const QString &typed);

struct Amounts {
  int basePriceEgp = 0;
  int platformFeeEgp = 0;
  int totalEgp = 0;
};
// The fee is 14 % of the price to the nearest pound, halves away from zero, and nothing below a
// price of 1; the student pays both.
Amounts amountsFor(int basePriceEgp);

// What the quick booking sheet sends, before the reference is drawn.
struct Creation {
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
  int basePriceEgp = 0;
  QString createdAt;
};
// The whole document in its fixed key order, status "pending".
Json creationDocument(const Creation &creation, const QString &ref);
// The keys a creation writes, in order.
const QStringList &creationKeys();
// The device's entry of a document just created.
Json localEntry(const Json &document);

// Reading rules shared by every reader: texts trimmed (missing empty), whole numbers truncated
// (missing 0), a missing status "pending", a flag true only for the boolean true.
QString text(const Json &record, const char *key);
int amount(const Json &record, const char *key);
QString status(const Json &record);
bool flag(const Json &record, const char *key);

// An amount as the screens show it: "228 ج.م".
QString egpText(int amount);

// A copy in which ref, grade, preferredSlot, transferRef and payoutStatus always hold a usable
// value (the second copies and older names of the fields as fallbacks).
Json normalized(const QString &documentId, const Json &data);
}  // namespace booking_request
