#include "teacher_profile/teacher_testimonial_rules.h"

#include "platform/cloud/cloud_rule_set.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_profile/teacher_testimonial.h"

// Testimonials are public and never changed. The id is the writer's account (a guest's
// anonymous one too) and the page joined, so a writer's second testimonial on a page would have
// the first one's id and is refused. Those written by devices before guests had accounts stay
// readable; nobody writes one any more. The actor key that blocks go by is the writer's own. A
// rating stays on its scale of one to five, and its message and names are of bounded size. The page's
// own account, as the claim of the page's name says (never a field the writer sets), removes one.
void addTeacherTestimonialRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  const QString author = QStringLiteral("authorUid");
  const QString page = QStringLiteral("{field:teacherKey}");
  const QString actorKey = QStringLiteral("authorActorKey");
  const RuleCondition byAccount =
      rule::allOf({rule::fieldIsUid(author), rule::idIsJoined(QStringLiteral("id"), {QStringLiteral("uid_"), QStringLiteral("{uid}"), QStringLiteral("__"), page}),
                   rule::anyOf({rule::fieldsAbsent({actorKey}), rule::fieldIsPrefixedUid(actorKey, QStringLiteral("uid_"))})});
  rules.document(QStringLiteral("teachers_testimonials/{id}"))
      .allow(rule_ops::read, rule::always())
      .allow({Op::create}, rule::allOf({byAccount, rule::numberInRange(QStringLiteral("rating"), 1, 5, rule::Absent::refused),
                                        rule::textAtMost(QStringLiteral("message"), kTestimonialMessageMaxChars),
                                        rule::textAtMost(QStringLiteral("studentName"), kDisplayNameMaxChars),
                                        rule::textAtMost(QStringLiteral("teacherName"), kDisplayNameMaxChars)}))
      .allow({Op::remove}, rule::documentFieldIsUid(QStringLiteral("teacher_names/{field:teacherKey}"), QStringLiteral("uid"), rule::Moment::stored));
}
