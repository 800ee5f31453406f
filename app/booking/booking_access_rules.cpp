#include "booking/booking_access_rules.h"

#include "booking/booking_fields.h"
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

RuleCondition is(const QString &field, const QString &value) {
  return rule::fieldEquals(field, Json(json::toStd(value)));
}

// The request's status as stored before this write ("pending" when it has none).
RuleCondition wasStatus(const QString &status) {
  return rule::storedDocumentFieldEquals(kRequest, booking_field::status, Json(json::toStd(status)),
                                         Json(json::toStd(booking_status::pending)));
}

RuleCondition textsAtMost(const QStringList &fields, qint64 most) {
  std::vector<RuleCondition> parts;
  for (const QString &field : fields) parts.push_back(rule::textAtMost(field, most));
  return rule::allOf(std::move(parts));
}

RuleCondition pricesFollowTheFee() {
  return rule::shareAndSum(booking_field::basePriceEgp, booking_field::platformFeeEgp, booking_field::totalEgp,
                           booking_request::feePercent, booking_request::mostPriceEgp);
}

// A new request: sent by the account it names as its student (a guest's anonymous one too), to
// the teacher of its path, under its own reference, as "pending" with nothing paid or issued,
// the fee and the total following from the price. A reference that already names a request is
// an update, which the student may not make this way, so no request is ever replaced.
RuleCondition studentCreates() {
  return rule::allOf(
      {rule::signedIn(), rule::fieldIsUid(booking_field::studentUid),
       rule::fieldIsBinding(booking_field::teacherUid, QStringLiteral("uid")),
       rule::fieldIsBinding(booking_field::ref, booking_field::ref),
       rule::fieldIsBinding(booking_field::bookingRef, booking_field::ref),
       rule::bindingMatches(QStringLiteral("ref"), booking_request::referencePattern()),
       rule::keysOnly(booking_request::creationKeys()), is(booking_field::status, booking_status::pending),
       is(booking_field::payoutStatus, booking_payout::unpaid), is(booking_field::issuedStudentCode, {}),
       is(booking_field::paymentMethod, {}), is(booking_field::senderPhoneOrIpa, {}),
       is(booking_field::transferRef, {}), is(booking_field::transferReceiptUrl, {}),
       rule::fieldEquals(booking_field::platformFeeRate, Json(booking_request::feeRate)),
       rule::fieldEquals(booking_field::platformFeePercent, Json(booking_request::feePercent)), pricesFollowTheFee(),
       rule::documentExists(QStringLiteral("teachers/{uid}"), rule::Moment::stored),
       textsAtMost({booking_field::teacherSlug, booking_field::teacherName, booking_field::studentName,
                    booking_field::grade, booking_field::gradeLabel, booking_field::phone, booking_field::packageLabel,
                    booking_field::preferredSlot, booking_field::preferredTime, booking_field::existingStudentCode,
                    booking_field::source, booking_field::createdAt},
                   kShortText)});
}

// The student named in the stored request may only cancel an open one or report a payment for
// one that waits for it; nothing else of the request moves.
RuleCondition studentAnswers() {
  const RuleCondition cancels =
      rule::allOf({rule::onlyFieldsChange({booking_field::status, booking_field::cancelledAt}),
                   is(booking_field::status, booking_status::cancelled),
                   rule::anyOf({wasStatus(booking_status::pending), wasStatus(booking_status::awaitingPayment)}),
                   rule::textAtMost(booking_field::cancelledAt, kShortText)});
  const QStringList proofFields = {booking_field::status,
                                   booking_field::paymentMethod,
                                   booking_field::senderPhoneOrIpa,
                                   booking_field::transferRef,
                                   booking_field::transferReceiptUrl,
                                   booking_field::paymentRejectReason,
                                   booking_field::paymentSubmittedAt};
  const RuleCondition proves =
      rule::allOf({rule::onlyFieldsChange(proofFields), is(booking_field::status, booking_status::paymentSubmitted),
                   wasStatus(booking_status::awaitingPayment),
                   rule::anyOf({is(booking_field::paymentMethod, QStringLiteral("vodafone_cash")),
                                is(booking_field::paymentMethod, QStringLiteral("instapay"))}),
                   is(booking_field::paymentRejectReason, {}), textsAtMost(proofFields, kLongText)});
  return rule::allOf({rule::fieldIsUid(booking_field::studentUid), rule::anyOf({cancels, proves})});
}

// Only the teacher of the path answers, and only a "pending" request: a price (the fee and the
// total following from it), a free trial at no cost, or a decline.
RuleCondition teacherAnswers() {
  const RuleCondition accepts = rule::allOf(
      {rule::onlyFieldsChange({booking_field::status, booking_field::isFreeTrial, booking_field::basePriceEgp,
                               booking_field::platformFeeEgp, booking_field::totalEgp, booking_field::confirmedSlot,
                               booking_field::teacherAcceptNote, booking_field::teacherAcceptedAt}),
       is(booking_field::status, booking_status::awaitingPayment),
       rule::fieldEquals(booking_field::isFreeTrial, Json(false)), pricesFollowTheFee(),
       rule::numberInRange(booking_field::basePriceEgp, 1, booking_request::mostPriceEgp, rule::Absent::refused)});
  const RuleCondition trial = rule::allOf(
      {rule::onlyFieldsChange({booking_field::status, booking_field::isFreeTrial, booking_field::basePriceEgp,
                               booking_field::platformFeeEgp, booking_field::totalEgp, booking_field::confirmedSlot,
                               booking_field::teacherAcceptNote, booking_field::issuedStudentCode,
                               booking_field::validUntil, booking_field::teacherAcceptedAt, booking_field::approvedAt}),
       is(booking_field::status, booking_status::approved), rule::fieldEquals(booking_field::isFreeTrial, Json(true)),
       rule::fieldEquals(booking_field::basePriceEgp, Json(0)),
       rule::fieldEquals(booking_field::platformFeeEgp, Json(0)), rule::fieldEquals(booking_field::totalEgp, Json(0)),
       rule::fieldHasPrefix(booking_field::issuedStudentCode, QStringLiteral("ST-"))});
  const RuleCondition declines = rule::allOf(
      {rule::onlyFieldsChange({booking_field::status, booking_field::declineReason, booking_field::declinedAt}),
       is(booking_field::status, booking_status::declined)});
  return rule::allOf(
      {rule::notAnonymous(), rule::uidIs(QStringLiteral("uid")), wasStatus(booking_status::pending),
       textsAtMost({booking_field::confirmedSlot, booking_field::declineReason, booking_field::declinedAt,
                    booking_field::teacherAcceptedAt, booking_field::issuedStudentCode, booking_field::validUntil,
                    booking_field::approvedAt},
                   kShortText),
       rule::textAtMost(booking_field::teacherAcceptNote, kLongText), rule::anyOf({accepts, trial, declines})});
}

RuleCondition wasPayoutStatus(const QString &status) {
  return rule::storedDocumentFieldEquals(kRequest, booking_field::payoutStatus, Json(json::toStd(status)),
                                         Json(json::toStd(booking_payout::unpaid)));
}

// The treasury answers a reported transfer, and only an administrator: confirmed ("approved"
// with the issued code, its validity and nothing paid out yet) or sent back to the student
// with a reason.
RuleCondition administratorAnswers() {
  const RuleCondition confirms = rule::allOf(
      {rule::onlyFieldsChange({booking_field::status, booking_field::issuedStudentCode, booking_field::approvedAt,
                               booking_field::validUntil, booking_field::payoutStatus}),
       is(booking_field::status, booking_status::approved), is(booking_field::payoutStatus, booking_payout::unpaid),
       rule::fieldHasPrefix(booking_field::issuedStudentCode, QStringLiteral("ST-")),
       textsAtMost({booking_field::issuedStudentCode, booking_field::approvedAt, booking_field::validUntil},
                   kShortText)});
  const RuleCondition sendsBack =
      rule::allOf({rule::onlyFieldsChange({booking_field::status, booking_field::paymentRejectReason}),
                   is(booking_field::status, booking_status::awaitingPayment),
                   rule::textAtMost(booking_field::paymentRejectReason, kLongText)});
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
                   wasPayoutStatus(booking_payout::unpaid),
                   rule::onlyFieldsChange({booking_field::payoutStatus, booking_field::payoutRequestRef}),
                   is(booking_field::payoutStatus, booking_payout::requested),
                   rule::documentFieldIs(ownPayout, payout_field::status, Json(json::toStd(payout_status::pending)),
                                         Json(nullptr), rule::Moment::afterBatch),
                   rule::documentListHoldsBinding(ownPayout, payout_field::bookingRefs, QStringLiteral("ref"),
                                                  rule::Moment::afterBatch)});
  const RuleCondition paid = rule::allOf(
      {platform_admin::isSignedInAdministrator(), wasPayoutStatus(booking_payout::requested),
       rule::onlyFieldsChange({booking_field::payoutStatus}), is(booking_field::payoutStatus, booking_payout::paid),
       rule::documentFieldIs(ownPayout, payout_field::status, Json(json::toStd(payout_status::paid)), Json(nullptr),
                             rule::Moment::afterBatch)});
  return rule::anyOf({requested, paid});
}

// The bookings a new payout request names, as the batch leaves them: each the teacher's own
// approved booking, requested under this request, and the amount their teacher shares' sum.
RuleCondition coveredBookings() {
  rule::ListedDocuments listed;
  listed.listField = payout_field::bookingRefs;
  listed.pathTemplate = QStringLiteral("teachers/{uid}/booking_requests/{item}");
  listed.mostItems = PayoutService::kMostBookingsPerRequest;
  listed.fieldsAre = {{booking_field::status, Json(json::toStd(booking_status::approved))},
                      {booking_field::payoutStatus, Json(json::toStd(booking_payout::requested))}};
  listed.fieldsAreBindings = {{booking_field::payoutRequestRef, QStringLiteral("ref")}};
  listed.totalField = payout_field::amountEgp;
  listed.summedField = booking_field::basePriceEgp;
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
             rule::anyOf({rule::uidIs(QStringLiteral("uid")), rule::fieldIsUid(booking_field::studentUid), admin}))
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
  const QStringList keys = {
      payout_field::ref,          payout_field::teacherUid,       payout_field::teacherName, payout_field::teacherPhone,
      payout_field::payoutMethod, payout_field::payoutAccount,    payout_field::amountEgp,   payout_field::bookingRefs,
      payout_field::status,       payout_field::adminTransferRef, payout_field::createdAt};
  const RuleCondition owner = rule::allOf({rule::notAnonymous(), rule::uidIs(QStringLiteral("uid"))});
  const RuleCondition admin = platform_admin::isSignedInAdministrator();
  rules.document(kPayout)
      .allow(rule_ops::read, rule::anyOf({owner, admin}))
      .allow({Op::create}, rule::allOf({owner, rule::fieldIsBinding(payout_field::ref, payout_field::ref),
                                        rule::fieldIsBinding(payout_field::teacherUid, QStringLiteral("uid")),
                                        rule::bindingMatches(QStringLiteral("ref"), QStringLiteral("PO-[1-9][0-9]{5}")),
                                        rule::keysOnly(keys), is(payout_field::status, payout_status::pending),
                                        is(payout_field::adminTransferRef, {}),
                                        rule::anyOf({is(payout_field::payoutMethod, QStringLiteral("vodafone_cash")),
                                                     is(payout_field::payoutMethod, QStringLiteral("instapay"))}),
                                        coveredBookings(),
                                        textsAtMost({payout_field::teacherName, payout_field::teacherPhone,
                                                     payout_field::payoutAccount, payout_field::createdAt},
                                                    kShortText)}))
      .allow(
          {Op::update},
          rule::allOf(
              {admin, rule::storedDocumentFieldEquals(kPayout, payout_field::status, Json("pending"), Json("pending")),
               rule::onlyFieldsChange({payout_field::status, payout_field::adminTransferRef, payout_field::paidAt}),
               is(payout_field::status, payout_status::paid),
               textsAtMost({payout_field::adminTransferRef, payout_field::paidAt}, kShortText)}));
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
    follows.push_back(rule::allOf({is(QStringLiteral("status"), status),
                                   rule::documentFieldIs(request, booking_field::status, Json(json::toStd(status)),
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
                  is(QStringLiteral("status"), booking_status::pending),
                  rule::documentFieldIsUid(request, booking_field::studentUid, rule::Moment::afterBatch),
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
  const RuleCondition student = rule::documentFieldIsUid(request, booking_field::studentUid, rule::Moment::stored);
  const RuleCondition awaitsPayment =
      rule::documentFieldIs(request, booking_field::status, Json(json::toStd(booking_status::awaitingPayment)),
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
