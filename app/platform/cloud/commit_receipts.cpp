/*
 * Makes receipt paths, recognises them by shape, builds the write that creates one, and declares
 * the rule that write must meet. Writer and rule share the field names and id length, so they have
 * to change together.
 */
#include "platform/cloud/commit_receipts.h"

#include "platform/cloud/cloud_ids.h"
#include "platform/cloud/cloud_rule_set.h"
#include "platform/cloud/field_value.h"
#include "platform/core/random.h"

namespace commit_receipts {

namespace {
constexpr int kIdLength = 20;
// The rule below spells this character set out again; an id with a character added only here would
// not match it.
const QString kIdAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
}  // namespace

QString fresh(const QString &uid) {
  return kCollection + QLatin1Char('/') + uid + QLatin1Char('/') + kReceipts + QLatin1Char('/') +
         secure_random::code(kIdLength, kIdAlphabet);
}

bool isReceipt(const QString &documentPath) {
  // Only the shape counts: commit_receipts/u1/receipts/x passes, though its id is too short for
  // the rule.
  const QStringList segments = documentPath.split(QLatin1Char('/'));
  return segments.size() == 4 && segments[0] == kCollection && segments[2] == kReceipts;
}

DocumentWrite write(const QString &receiptPath, bool fence) {
  DocumentWrite receipt;
  receipt.path = receiptPath;
  receipt.data = Json{{json::toStd(kTime), FieldValue::serverTimestamp()}};
  // Left out rather than written as false, since the rule takes this field only absent or true.
  if (fence) receipt.data[json::toStd(kFenced)] = true;
  return receipt;
}

bool madeByFence(const Json &receiptData) { return json::boolean(receiptData, kFenced.toUtf8().constData()); }

void addAccessRule(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  const QString pattern = kCollection + QStringLiteral("/{uid}/") + kReceipts + QStringLiteral("/{receipt}");
  rules.document(pattern)
      .allow({Op::get}, rule::uidIs(QStringLiteral("uid")))
      .allow({Op::create},
             rule::allOf(
                 {rule::uidIs(QStringLiteral("uid")), rule::keysOnly({kTime, kFenced}), rule::fieldIsRequestTime(kTime),
                  rule::anyOf({rule::fieldsAbsent({kFenced}), rule::fieldEquals(kFenced, true)}),
                  rule::bindingMatches(QStringLiteral("receipt"), QStringLiteral("[A-Za-z0-9]{%1}").arg(kIdLength))}));
  rules.timeToLive(kReceipts, kTime);
}

}  // namespace commit_receipts
