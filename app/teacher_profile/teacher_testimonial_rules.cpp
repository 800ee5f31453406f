#include "teacher_profile/teacher_testimonial_rules.h"

#include "platform/cloud/cloud_rule_set.h"
#include "teacher_accounts/teacher_access_rules.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_profile/teacher_testimonial.h"

// Testimonials are public and never changed. They take an account of the writer's own whose
// address is verified: a guest's anonymous account costs nothing, nor does an e-mail sign-up
// with an address never confirmed, so one person could fill a page from fresh ones. The id is the writer's account and
// the page joined, so a writer's second testimonial on a page would have the first one's id and is refused. Those
// written by devices before guests had accounts stay readable; nobody writes one any more. The actor key that blocks go
// by is the writer's own. A rating stays on its scale of one to five, and it holds only the fields the app writes, its
// message and names of bounded size; only a teacher's account writes one as a teacher. The name
// beside it is the writer's own profile's (or the app's name for a writer without one), with the
// claimed mark only beside its verified claimed name. The page's own account, as the
// claim of the page's name says (never a field the writer sets), removes one.
namespace {
// The line under the writer's name is one the sheet offers (or none), never a title of the
// writer's own.
RuleCondition offeredGrade() {
  std::vector<RuleCondition> grades{rule::fieldsAbsent({QStringLiteral("grade")}),
                                    rule::fieldEquals(QStringLiteral("grade"), Json(""))};
  for (const QString &grade : teacher_testimonial::gradeChoices())
    grades.push_back(rule::fieldEquals(QStringLiteral("grade"), Json(json::toStd(grade))));
  return rule::anyOf(std::move(grades));
}
}  // namespace

void addTeacherTestimonialRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  // Keys, ids and dates: short texts.
  constexpr qint64 kKeyMaxChars = 200;
  const QString author = QStringLiteral("authorUid");
  const QString page = QStringLiteral("{field:teacherKey}");
  const QString actorKey = QStringLiteral("authorActorKey");
  const RuleCondition byAccount = rule::allOf(
      {rule::verifiedAddress(), rule::fieldIsUid(author),
       rule::idIsJoined(QStringLiteral("id"),
                        {QStringLiteral("uid_"), QStringLiteral("{uid}"), QStringLiteral("__"), page}),
       rule::anyOf({rule::fieldsAbsent({actorKey}), rule::fieldIsPrefixedUid(actorKey, QStringLiteral("uid_"))})});
  rules.document(QStringLiteral("teachers_testimonials/{id}"))
      .allow(rule_ops::read, rule::always())
      .allow({Op::create},
             rule::allOf(
                 {byAccount, rule::numberInRange(QStringLiteral("rating"), 1, 5, rule::Absent::refused),
                  rule::keysOnly({QStringLiteral("teacherKey"), QStringLiteral("teacherName"),
                                  QStringLiteral("studentName"), QStringLiteral("role"), QStringLiteral("grade"),
                                  QStringLiteral("rating"), QStringLiteral("message"), author,
                                  QStringLiteral("authorDeviceId"), actorKey, QStringLiteral("createdAt"),
                                  QStringLiteral("teacherUid"), QStringLiteral("authorNameClaimed")}),
                  rule::textAtMost(QStringLiteral("message"), kTestimonialMessageMaxChars),
                  rule::allOf(rule::textsKeptOrAtMost({QStringLiteral("studentName"), QStringLiteral("teacherName"),
                                                       QStringLiteral("role"), QStringLiteral("grade")},
                                                      kDisplayNameMaxChars)),
                  rule::allOf(rule::textsKeptOrAtMost({QStringLiteral("teacherKey"), QStringLiteral("authorDeviceId"),
                                                       QStringLiteral("createdAt"), QStringLiteral("teacherUid")},
                                                      kKeyMaxChars)),
                  shownAsItsWriter(QStringLiteral("studentName"), {}, QStringLiteral("authorNameClaimed")),
                  offeredGrade()}))
      .allow({Op::remove}, rule::documentFieldIsUid(QStringLiteral("teacher_names/{field:teacherKey}"),
                                                    QStringLiteral("uid"), rule::Moment::stored));
}
