#include "teacher_accounts/teacher_access_rules.h"

#include "platform/cloud/cloud_rule_set.h"

void addTeacherAccessRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  // The badge, the claimed directory name and the administrator flag are granted outside the
  // app; no account may give them to itself, not even in its own document.
  const QStringList granted = {QStringLiteral("isVerified"), QStringLiteral("claimedTeacherName"),
                               QStringLiteral("isPlatformAdmin")};
  const RuleCondition owner = rule::uidIs(QStringLiteral("uid"));
  // Profiles are public: the teachers' pages, the directory and the app-slug check read them.
  rules.document(QStringLiteral("teachers/{uid}"))
      .allow(rule_ops::read, rule::always())
      .allow({Op::create}, rule::allOf({owner, rule::fieldsAbsent(granted)}))
      .allow({Op::update}, rule::allOf({owner, rule::fieldsUnchanged(granted)}))
      .allow({Op::remove}, owner);
}
