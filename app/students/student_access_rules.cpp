#include "students/student_access_rules.h"

#include "platform/cloud/cloud_rule_set.h"

void addStudentAccessRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  // A student's profile holds a parent's phone: only its own account reads or writes it.
  rules.document(QStringLiteral("students/{uid}")).allow({Op::get, Op::create, Op::update}, rule::uidIs(QStringLiteral("uid")));
}
