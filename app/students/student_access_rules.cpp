#include "students/student_access_rules.h"

#include "platform/cloud/cloud_rule_set.h"

void addStudentAccessRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  // A student's profile holds a parent's phone: only its own account reads, writes or deletes
  // it, and no account lists the collection.
  rules.document(QStringLiteral("students/{uid}"))
      .allow({Op::get, Op::create, Op::update, Op::remove}, rule::uidIs(QStringLiteral("uid")));
  // A child's summary, published by its teacher, is the parent's to read with the teacher's
  // slug and the child's code: a read of that one document, never a listing (which would hand
  // out every code) and never a partial code. The codes are short, so wrong codes are slowed
  // down: a few misses a minute per account, then reads wait.
  rules.document(QStringLiteral("teachers/{uid}/student_portals/{code}"))
      .allow({Op::get}, rule::always())
      .allow(rule_ops::all, rule::uidIs(QStringLiteral("uid")))
      .limitMisses({.misses = 5, .windowMs = 60000});
}
