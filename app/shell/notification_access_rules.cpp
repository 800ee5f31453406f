#include "shell/notification_access_rules.h"

#include "platform/cloud/cloud_rule_set.h"

void addNotificationAccessRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  const RuleCondition recipient = rule::storedListHoldsUid(QStringLiteral("recipientKeys"), QStringLiteral("uid_"));
  // Only a recipient the stored notice names by account reads it, marks it read (and changes
  // nothing else) and deletes it. Writing new ones belongs to the feature that produces the
  // activity, in the acting account's name.
  rules.document(QStringLiteral("teacher_notifications/{id}"))
      .allow({Op::get, Op::list, Op::remove}, recipient)
      .allow({Op::update}, rule::allOf({recipient, rule::onlyFieldsChange({QStringLiteral("isRead")})}));
  // The inbox is a live list: each write into it moves a mark. It reads the newest notices of
  // each kind apart (the account's, of one type, by the store's date), so the notices of one
  // kind never push another's out.
  rules.changeMarked(QStringLiteral("teacher_notifications"));
  rules.index(QStringLiteral("teacher_notifications"),
              {QueryIndexField::contains(FieldPath::of({QStringLiteral("recipientKeys")})),
               QueryIndexField::ascending(FieldPath::of({QStringLiteral("type")})),
               QueryIndexField::descending(FieldPath::of({QStringLiteral("createdAt")}))});
  // The live list: the account's newest notice of any kind.
  rules.index(QStringLiteral("teacher_notifications"),
              {QueryIndexField::contains(FieldPath::of({QStringLiteral("recipientKeys")})),
               QueryIndexField::descending(FieldPath::of({QStringLiteral("createdAt")}))});
}
