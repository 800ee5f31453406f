#include "shell/notification_access_rules.h"

#include "platform/cloud/cloud_rule_set.h"

void addNotificationAccessRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  const RuleCondition recipient = rule::storedListHoldsUid(QStringLiteral("recipientKeys"), QStringLiteral("uid_"));
  // A recipient reads its notifications, marks them read and deletes them; the fields that
  // say who acted and on what stay as the writer left them. Writing new ones belongs to the
  // feature that produces the activity.
  rules.document(QStringLiteral("teacher_notifications/{id}"))
      .allow({Op::get, Op::list, Op::remove}, recipient)
      .allow({Op::update},
             rule::allOf({recipient, rule::fieldsUnchanged({"recipientKeys", "type", "title", "body", "postId", "teacherName",
                                                            "likesCount", "actorUid", "actorDeviceId", "actorKey", "actorName",
                                                            "actorRole", "createdAt", "updatedAt"})}));
}
