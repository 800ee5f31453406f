#include "online_exams/online_exam_access_rules.h"

#include "platform/cloud/cloud_rule_set.h"

void addOnlineExamAccessRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  const RuleCondition examOwner = rule::fieldIsUid(QStringLiteral("teacherUid"));
  rules.document(QStringLiteral("online_exams/{examId}"))
      .allow(rule_ops::read, rule::always())
      .allow({Op::create, Op::remove}, examOwner)
      .allow({Op::update}, rule::allOf({examOwner, rule::fieldsUnchanged({QStringLiteral("teacherUid")})}));

  rules.document(QStringLiteral("online_exams/{examId}/submissions/{submissionId}"))
      .allow(rule_ops::read, rule::always())
      .allow({Op::create}, rule::always())
      .allow({Op::remove}, rule::storedDocumentFieldIsUid(QStringLiteral("online_exams/{examId}"), QStringLiteral("teacherUid")));
}
