#include "teacher_profile/teacher_testimonial_rules.h"

#include "platform/cloud/cloud_rule_set.h"

// Testimonials are public. One is written in the writer's own account (or by nobody signed
// in) and never changed, so a second one of the same writer on the same page, which has the
// same id, is refused; the page's own account removes one.
void addTeacherTestimonialRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  const QString author = QStringLiteral("authorUid");
  rules.document(QStringLiteral("teachers_testimonials/{id}"))
      .allow(rule_ops::read, rule::always())
      .allow({Op::create}, rule::anyOf({rule::fieldIsUid(author), rule::fieldEquals(author, Json())}))
      .allow({Op::remove}, rule::fieldIsUid(QStringLiteral("teacherUid")));
}
