#include "booking/booking_access_rules.h"

#include "booking/booking_request.h"
#include "booking/payout_service.h"
#include "booking/verified_reviews.h"
#include "platform/cloud/cloud_rule_set.h"
#include "teacher_accounts/platform_admin.h"

namespace {
using Op = RuleRequest::Operation;

const QString kRequest = QStringLiteral("teachers/{uid}/booking_requests/{ref}");
const QString kPayout = QStringLiteral("teachers/{uid}/payout_requests/{ref}");
constexpr qint64 kShortText = 200;
constexpr qint64 kLongText = 1000;
constexpr qint64 kReceiptMaxBytes = 3LL * 1024 * 1024;

RuleCondition is(const char *field, const QString &value) {
  return rule::fieldEquals(QString::fromLatin1(field), Json(json::toStd(value)));
}

// The request's status as stored before this write ("pending" when it has none).
RuleCondition wasStatus(const QString &status) {
  return rule::storedDocumentFieldEquals(kRequest, QStringLiteral("status"), Json(json::toStd(status)),
                                         Json(json::toStd(booking_status::pending)));
}

RuleCondition textsAtMost(const QStringList &fields, qint64 most) {
  std::vector<RuleCondition> parts;
  for (const QString &field : fields) parts.push_back(rule::textAtMost(field, most));
  return rule::allOf(std::move(parts));
}

RuleCondition pricesFollowTheFee() {
  return rule::shareAndSum(QStringLiteral("basePriceEgp"), QStringLiteral("platformFeeEgp"), QStringLiteral("totalEgp"),
                           booking_request::feePercent, booking_request::mostPriceEgp);
}

// A new request: sent by the account it names as its student (a guest's anonymous one too), to
// the teacher of its path, under its own reference, as "pending" with nothing paid or issued,
// the fee and the total following from the price. A reference that already names a request is
// an update, which the student may not make this way, so no request is ever replaced.
RuleCondition studentCreates() {
  return rule::allOf(
      {rule::signedIn(), rule::fieldIsUid(QStringLiteral("studentUid")),
       rule::fieldIsBinding(QStringLiteral("teacherUid"), QStringLiteral("uid")),
       rule::fieldIsBinding(QStringLiteral("ref"), QStringLiteral("ref")),
       rule::fieldIsBinding(QStringLiteral("bookingRef"), QStringLiteral("ref")),
       rule::bindingMatches(QStringLiteral("ref"), booking_request::referencePattern()),
       rule::keysOnly(booking_request::creationKeys()), is("status", booking_status::pending),
       is("payoutStatus", QStringLiteral("unpaid")), is("issuedStudentCode", {}), is("paymentMethod", {}),
       is("senderPhoneOrIpa", {}), is("transferRef", {}), is("transferReceiptUrl", {}),
       rule::fieldEquals(QStringLiteral("platformFeeRate"), Json(booking_request::feeRate)),
       rule::fieldEquals(QStringLiteral("platformFeePercent"), Json(booking_request::feePercent)), pricesFollowTheFee(),
       rule::documentExists(QStringLiteral("teachers/{uid}"), rule::Moment::stored),
       textsAtMost({QStringLiteral("teacherSlug"), QStringLiteral("teacherName"), QStringLiteral("studentName"),
                    QStringLiteral("grade"), QStringLiteral("gradeLabel"), QStringLiteral("phone"),
                    QStringLiteral("packageLabel"), QStringLiteral("preferredSlot"), QStringLiteral("preferredTime"),
                    QStringLiteral("existingStudentCode"), QStringLiteral("source"), QStringLiteral("createdAt")},
                   kShortText)});
}

// The student named in the stored request may only cancel an open one or report a payment for
// one that waits for it; nothing else of the request moves.
RuleCondition studentAnswers() {
  const RuleCondition cancels =
      rule::allOf({rule::onlyFieldsChange({QStringLiteral("status"), QStringLiteral("cancelledAt")}),
                   is("status", booking_status::cancelled),
                   rule::anyOf({wasStatus(booking_status::pending), wasStatus(booking_status::awaitingPayment)}),
                   rule::textAtMost(QStringLiteral("cancelledAt"), kShortText)});
  const QStringList proofFields = {QStringLiteral("status"),
                                   QStringLiteral("paymentMethod"),
                                   QStringLiteral("senderPhoneOrIpa"),
                                   QStringLiteral("transferRef"),
                                   QStringLiteral("transferReceiptUrl"),
                                   QStringLiteral("paymentRejectReason"),
                                   QStringLiteral("paymentSubmittedAt")};
  const RuleCondition proves =
      rule::allOf({rule::onlyFieldsChange(proofFields), is("status", booking_status::paymentSubmitted),
                   wasStatus(booking_status::awaitingPayment),
                   rule::anyOf({is("paymentMethod", QStringLiteral("vodafone_cash")),
                                is("paymentMethod", QStringLiteral("instapay"))}),
                   is("paymentRejectReason", {}), textsAtMost(proofFields, kLongText)});
  return rule::allOf({rule::fieldIsUid(QStringLiteral("studentUid")), rule::anyOf({cancels, proves})});
}

// Only the teacher of the path answers, and only a "pending" request: a price (the fee and the
// total following from it), a free trial at no cost, or a decline.
RuleCondition teacherAnswers() {
  const RuleCondition accepts = rule::allOf(
      {rule::onlyFieldsChange({QStringLiteral("status"), QStringLiteral("isFreeTrial"), QStringLiteral("basePriceEgp"),
                               QStringLiteral("platformFeeEgp"), QStringLiteral("totalEgp"),
                               QStringLiteral("confirmedSlot"), QStringLiteral("teacherAcceptNote"),
                               QStringLiteral("teacherAcceptedAt")}),
       is("status", booking_status::awaitingPayment), rule::fieldEquals(QStringLiteral("isFreeTrial"), Json(false)),
       pricesFollowTheFee(),
       rule::numberInRange(QStringLiteral("basePriceEgp"), 1, booking_request::mostPriceEgp, rule::Absent::refused)});
  const RuleCondition trial = rule::allOf(
      {rule::onlyFieldsChange({QStringLiteral("status"), QStringLiteral("isFreeTrial"), QStringLiteral("basePriceEgp"),
                               QStringLiteral("platformFeeEgp"), QStringLiteral("totalEgp"),
                               QStringLiteral("confirmedSlot"), QStringLiteral("teacherAcceptNote"),
                               QStringLiteral("issuedStudentCode"), QStringLiteral("validUntil"),
                               QStringLiteral("teacherAcceptedAt"), QStringLiteral("approvedAt")}),
       is("status", booking_status::approved), rule::fieldEquals(QStringLiteral("isFreeTrial"), Json(true)),
       rule::fieldEquals(QStringLiteral("basePriceEgp"), Json(0)),
       rule::fieldEquals(QStringLiteral("platformFeeEgp"), Json(0)),
       rule::fieldEquals(QStringLiteral("totalEgp"), Json(0)),
       rule::fieldHasPrefix(QStringLiteral("issuedStudentCode"), QStringLiteral("ST-"))});
  const RuleCondition declines =
      rule::allOf({rule::onlyFieldsChange(
                       {QStringLiteral("status"), QStringLiteral("declineReason"), QStringLiteral("declinedAt")}),
                   is("status", booking_status::declined)});
  return rule::allOf(
      {rule::notAnonymous(), rule::uidIs(QStringLiteral("uid")), wasStatus(booking_status::pending),
       textsAtMost({QStringLiteral("confirmedSlot"), QStringLiteral("declineReason"), QStringLiteral("declinedAt"),
                    QStringLiteral("teacherAcceptedAt"), QStringLiteral("issuedStudentCode"),
                    QStringLiteral("validUntil"), QStringLiteral("approvedAt")},
                   kShortText),
       rule::textAtMost(QStringLiteral("teacherAcceptNote"), kLongText), rule::anyOf({accepts, trial, declines})});
}

RuleCondition wasPayoutStatus(const QString &status) {
  return rule::storedDocumentFieldEquals(kRequest, QStringLiteral("payoutStatus"), Json(json::toStd(status)),
                                         Json("unpaid"));
}

// The treasury answers a reported transfer, and only an administrator: confirmed ("approved"
// with the issued code, its validity and nothing paid out yet) or sent back to the student
// with a reason.
RuleCondition administratorAnswers() {
  const RuleCondition confirms = rule::allOf(
      {rule::onlyFieldsChange({QStringLiteral("status"), QStringLiteral("issuedStudentCode"),
                               QStringLiteral("approvedAt"), QStringLiteral("validUntil"),
                               QStringLiteral("payoutStatus")}),
       is("status", booking_status::approved), is("payoutStatus", QStringLiteral("unpaid")),
       rule::fieldHasPrefix(QStringLiteral("issuedStudentCode"), QStringLiteral("ST-")),
       textsAtMost({QStringLiteral("issuedStudentCode"), QStringLiteral("approvedAt"), QStringLiteral("validUntil")},
                   kShortText)});
  const RuleCondition sendsBack =
      rule::allOf({rule::onlyFieldsChange({QStringLiteral("status"), QStringLiteral("paymentRejectReason")}),
                   is("status", booking_status::awaitingPayment),
                   rule::textAtMost(QStringLiteral("paymentRejectReason"), kLongText)});
  return rule::allOf({platform_admin::isSignedInAdministrator(), wasStatus(booking_status::paymentSubmitted),
                      rule::anyOf({confirms, sendsBack})});
}

// An approved booking's teacher share is requested once, by its teacher, under a pending payout
// request that names it (one the same batch makes: a request names only bookings this very
// batch marks, see addPayoutRules); an administrator marks it paid only in the batch (or after
// it) that settles that request.
RuleCondition payoutMarks() {
  const QString ownPayout = QStringLiteral("teachers/{uid}/payout_requests/{field:payoutRequestRef}");
  const RuleCondition requested =
      rule::allOf({rule::notAnonymous(), rule::uidIs(QStringLiteral("uid")), wasStatus(booking_status::approved),
                   wasPayoutStatus(QStringLiteral("unpaid")),
                   rule::onlyFieldsChange({QStringLiteral("payoutStatus"), QStringLiteral("payoutRequestRef")}),
                   is("payoutStatus", QStringLiteral("requested")),
                   rule::documentFieldIs(ownPayout, QStringLiteral("status"), Json("pending"), Json(nullptr),
                                         rule::Moment::afterBatch),
                   rule::documentListHoldsBinding(ownPayout, QStringLiteral("bookingRefs"), QStringLiteral("ref"),
                                                  rule::Moment::afterBatch)});
  const RuleCondition paid =
      rule::allOf({platform_admin::isSignedInAdministrator(), wasPayoutStatus(QStringLiteral("requested")),
                   rule::onlyFieldsChange({QStringLiteral("payoutStatus")}), is("payoutStatus", QStringLiteral("paid")),
                   rule::documentFieldIs(ownPayout, QStringLiteral("status"), Json("paid"), Json(nullptr),
                                         rule::Moment::afterBatch)});
  return rule::anyOf({requested, paid});
}

// The bookings a new payout request names, as the batch leaves them: each the teacher's own
// approved booking, requested under this request, and the amount their teacher shares' sum.
RuleCondition coveredBookings() {
  rule::ListedDocuments listed;
  listed.listField = QStringLiteral("bookingRefs");
  listed.pathTemplate = QStringLiteral("teachers/{uid}/booking_requests/{item}");
  listed.mostItems = PayoutService::kMostBookingsPerRequest;
  listed.fieldsAre = {{QStringLiteral("status"), Json(json::toStd(booking_status::approved))},
                      {QStringLiteral("payoutStatus"), Json("requested")}};
  listed.fieldsAreBindings = {{QStringLiteral("payoutRequestRef"), QStringLiteral("ref")}};
  listed.totalField = QStringLiteral("amountEgp");
  listed.summedField = QStringLiteral("basePriceEgp");
  return rule::listedDocumentsHold(listed);
}

void addRequestRules(CloudRuleSet &rules) {
  const RuleCondition admin = platform_admin::isSignedInAdministrator();
  rules.batch(QStringLiteral("a transfer's confirmation"),
              {{QStringLiteral("teachers/{uid}/student_portals/{code}"), Op::update, 1, true},
               {QStringLiteral("teachers/{uid}/platform_confirmations/{code}"), Op::update, 1, true},
               {kRequest, Op::update, 1}});
  rules.document(kRequest)
      .allow({Op::get},
             rule::anyOf({rule::uidIs(QStringLiteral("uid")), rule::fieldIsUid(QStringLiteral("studentUid")), admin}))
      .allow({Op::list}, rule::anyOf({rule::uidIs(QStringLiteral("uid")), admin}))
      .allow({Op::create}, studentCreates())
      .allow({Op::update}, rule::anyOf({studentAnswers(), teacherAnswers(), administratorAnswers(), payoutMarks()}));
}

// A payout request is its teacher's, made once under a fresh reference as "pending" with
// nothing transferred, naming only the teacher's approved bookings that this very batch marks as
// requested under it (so no other request names them), checked by position up to the most one
// request names, and worth exactly their sum; an administrator settles it once ("pending" to
// "paid"), and its amount stays.
void addPayoutRules(CloudRuleSet &rules) {
  const QStringList keys = {QStringLiteral("ref"),          QStringLiteral("teacherUid"),
                            QStringLiteral("teacherName"),  QStringLiteral("teacherPhone"),
                            QStringLiteral("payoutMethod"), QStringLiteral("payoutAccount"),
                            QStringLiteral("amountEgp"),    QStringLiteral("bookingRefs"),
                            QStringLiteral("status"),       QStringLiteral("adminTransferRef"),
                            QStringLiteral("createdAt")};
  const RuleCondition owner = rule::allOf({rule::notAnonymous(), rule::uidIs(QStringLiteral("uid"))});
  const RuleCondition admin = platform_admin::isSignedInAdministrator();
  rules.document(kPayout)
      .allow(rule_ops::read, rule::anyOf({owner, admin}))
      .allow({Op::create},
             rule::allOf({owner, rule::fieldIsBinding(QStringLiteral("ref"), QStringLiteral("ref")),
                          rule::fieldIsBinding(QStringLiteral("teacherUid"), QStringLiteral("uid")),
                          rule::bindingMatches(QStringLiteral("ref"), QStringLiteral("PO-[1-9][0-9]{5}")),
                          rule::keysOnly(keys), is("status", QStringLiteral("pending")), is("adminTransferRef", {}),
                          rule::anyOf({is("payoutMethod", QStringLiteral("vodafone_cash")),
                                       is("payoutMethod", QStringLiteral("instapay"))}),
                          coveredBookings(),
                          textsAtMost({QStringLiteral("teacherName"), QStringLiteral("teacherPhone"),
                                       QStringLiteral("payoutAccount"), QStringLiteral("createdAt")},
                                      kShortText)}))
      .allow({Op::update},
             rule::allOf(
                 {admin,
                  rule::storedDocumentFieldEquals(kPayout, QStringLiteral("status"), Json("pending"), Json("pending")),
                  rule::onlyFieldsChange(
                      {QStringLiteral("status"), QStringLiteral("adminTransferRef"), QStringLiteral("paidAt")}),
                  is("status", QStringLiteral("paid")),
                  textsAtMost({QStringLiteral("adminTransferRef"), QStringLiteral("paidAt")}, kShortText)}));
  const int most = PayoutService::kMostBookingsPerRequest;
  rules.batch(QStringLiteral("a payout request"), {{kPayout, Op::create, 1}, {kRequest, Op::update, most}});
  rules.batch(QStringLiteral("a payout's settlement"), {{kPayout, Op::update, 1}, {kRequest, Op::update, most}});
}

// The public record tells a booking's teacher and status to whoever holds its reference. It is
// made together with a request of the writer's own, and its status only ever follows the
// request's, so no writer can make it say anything the request does not. Misses are slowed
// down, so references are not swept.
void addLookupRules(CloudRuleSet &rules) {
  const QString request = QStringLiteral("teachers/{field:teacherUid}/booking_requests/{ref}");
  std::vector<RuleCondition> follows;
  for (const QString &status :
       {booking_status::pending, booking_status::awaitingPayment, booking_status::paymentSubmitted,
        booking_status::approved, booking_status::declined, booking_status::cancelled}) {
    follows.push_back(rule::allOf(
        {is("status", status), rule::documentFieldIs(request, QStringLiteral("status"), Json(json::toStd(status)),
                                                     Json(nullptr), rule::Moment::afterBatch)}));
  }
  rules.batch(QStringLiteral("a booking request"),
              {{kRequest, Op::create, 1}, {QStringLiteral("booking_lookup/{ref}"), Op::create, 1}});
  rules.document(QStringLiteral("booking_lookup/{ref}"))
      .allow({Op::get}, rule::always())
      .allow({Op::create},
             rule::allOf(
                 {rule::signedIn(), rule::fieldIsBinding(QStringLiteral("ref"), QStringLiteral("ref")),
                  rule::keysOnly({QStringLiteral("ref"), QStringLiteral("teacherUid"), QStringLiteral("teacherSlug"),
                                  QStringLiteral("teacherName"), QStringLiteral("status")}),
                  is("status", booking_status::pending),
                  rule::documentFieldIsUid(request, QStringLiteral("studentUid"), rule::Moment::afterBatch),
                  textsAtMost({QStringLiteral("teacherSlug"), QStringLiteral("teacherName")}, kShortText)}))
      .allow({Op::update}, rule::allOf({rule::signedIn(), rule::onlyFieldsChange({QStringLiteral("status")}),
                                        rule::anyOf(std::move(follows))}))
      .limitMisses({.misses = 10, .windowMs = 60000});
}

// A receipt is a JPEG of bounded size, stored by the student the request names while the request
// waits for its payment (so nothing replaces the receipt an administrator confirmed or is
// checking), and read by that student, the request's teacher and the platform's administrators
// (who confirm the transfer) only.
void addReceiptRules(CloudRuleSet &rules) {
  const QString request = QStringLiteral("teachers/{teacherUid}/booking_requests/{file~.jpg}");
  const RuleCondition student = rule::documentFieldIsUid(request, QStringLiteral("studentUid"), rule::Moment::stored);
  const RuleCondition awaitsPayment =
      rule::documentFieldIs(request, QStringLiteral("status"), Json(json::toStd(booking_status::awaitingPayment)),
                            Json(json::toStd(booking_status::pending)), rule::Moment::stored);
  rules.file(QStringLiteral("booking_receipts/{teacherUid}/{file}"))
      .allow({Op::get}, rule::anyOf({rule::uidIs(QStringLiteral("teacherUid")), student,
                                     platform_admin::isSignedInAdministrator()}))
      .allow({Op::create, Op::update},
             rule::allOf({student, awaitsPayment,
                          rule::bindingMatches(QStringLiteral("file"),
                                               booking_request::referencePattern() + QStringLiteral("\\.jpg")),
                          rule::fieldEquals(QStringLiteral("contentType"), Json("image/jpeg")),
                          rule::numberInRange(QStringLiteral("size"), 1, kReceiptMaxBytes, rule::Absent::allowed)}));
}

// The platform's payment accounts are shown to every signed-in payer and saved by an
// administrator only, never with the second code in it (its salted hash lives apart, read by
// administrators alone) and never touching the administrators' e-mail list. A document an older
// writer left holding a code is read by administrators only until an administrator's save
// removes it.
void addPlatformSettingsRules(CloudRuleSet &rules) {
  const RuleCondition admin = platform_admin::isSignedInAdministrator();
  rules.document(QStringLiteral("app_config/platform_payments"))
      .allow({Op::get},
             rule::anyOf(
                 {rule::allOf({rule::signedIn(), rule::storedFieldsAbsent({QStringLiteral("adminPinCode")})}), admin}))
      .allow(
          {Op::create, Op::update},
          rule::allOf({admin,
                       rule::onlyFieldsChange({QStringLiteral("vodafoneCashNumber"), QStringLiteral("instapayAddress"),
                                               QStringLiteral("accountHolderName"), QStringLiteral("minPayoutEgp"),
                                               QStringLiteral("platformFeeRate"), QStringLiteral("updatedAt"),
                                               QStringLiteral("adminPinCode")}),
                       rule::anyOf({rule::fieldsAbsent({QStringLiteral("adminPinCode")}),
                                    rule::fieldsUnchanged({QStringLiteral("adminPinCode")})}),
                       textsAtMost({QStringLiteral("vodafoneCashNumber"), QStringLiteral("instapayAddress"),
                                    QStringLiteral("accountHolderName"), QStringLiteral("updatedAt")},
                                   kShortText),
                       rule::numberInRange(QStringLiteral("minPayoutEgp"), 0, booking_request::mostPriceEgp,
                                           rule::Absent::allowed)}));
  rules.batch(QStringLiteral("the platform's settings"),
              {{QStringLiteral("app_config/platform_payments"), Op::update, 1, true},
               {QStringLiteral("app_config/platform_admin_pin"), Op::update, 1, true}});
  rules.document(QStringLiteral("app_config/platform_admin_pin"))
      .allow({Op::get}, admin)
      .allow({Op::create, Op::update},
             rule::allOf({admin, rule::keysOnly({QStringLiteral("adminPinCode"), QStringLiteral("updatedAt")}),
                          rule::fieldHasPrefix(QStringLiteral("adminPinCode"), QStringLiteral("pbkdf2_sha256$")),
                          textsAtMost({QStringLiteral("adminPinCode"), QStringLiteral("updatedAt")}, kShortText)}));
}

// A report about a teacher is written once, in the reporter's own account, and read by nobody
// from the app.
void addSettingsAndReportRules(CloudRuleSet &rules) {
  const QStringList reportKeys = {QStringLiteral("targetType"),  QStringLiteral("teacherUid"),
                                  QStringLiteral("teacherName"), QStringLiteral("reason"),
                                  QStringLiteral("details"),     QStringLiteral("createdAt"),
                                  QStringLiteral("reporterUid")};
  rules.document(QStringLiteral("content_reports/{id}"))
      .allow({Op::create}, rule::allOf({rule::signedIn(), rule::fieldIsUid(QStringLiteral("reporterUid")),
                                        rule::keysOnly(reportKeys), is("targetType", QStringLiteral("teacher_profile")),
                                        textsAtMost({QStringLiteral("teacherUid"), QStringLiteral("teacherName"),
                                                     QStringLiteral("reason"), QStringLiteral("createdAt")},
                                                    kShortText),
                                        rule::textAtMost(QStringLiteral("details"), kLongText)}));
}
}  // namespace

void addBookingAccessRules(CloudRuleSet &rules) {
  addRequestRules(rules);
  addLookupRules(rules);
  addReceiptRules(rules);
  addPayoutRules(rules);
  addPlatformSettingsRules(rules);
  addSettingsAndReportRules(rules);
  verified_reviews::addAccessRules(rules);
}
