#include "students/student_access_rules.h"

#include "platform/cloud/cloud_rule_set.h"
#include "students/student_portal_code.h"
#include "students/student_profile.h"
#include "teacher_accounts/platform_admin.h"
#include "teacher_accounts/shown_name_policy.h"

void addStudentAccessRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  // A student's profile holds a parent's phone: only its own account reads, writes or deletes
  // it, and no account lists the collection.
  // A guest's anonymous account keeps no profile. The name is bounded as every shown name is
  // (one stored before the bound may stay until it is changed). It holds the profile's keys and
  // the mirror of the student's bookings, nothing else: no role or grant rides on it.
  const QStringList keys{QStringLiteral("uid"),
                         QStringLiteral("displayName"),
                         QStringLiteral("email"),
                         QStringLiteral("photoUrl"),
                         QStringLiteral("gradeId"),
                         QStringLiteral("gradeTitle"),
                         QStringLiteral("governorate"),
                         QStringLiteral("parentPhone"),
                         QStringLiteral("linkedTeacherSlug"),
                         QStringLiteral("linkedStudentCode"),
                         QStringLiteral("isCloudAccount"),
                         QStringLiteral("createdAt"),
                         QStringLiteral("updatedAt"),
                         QStringLiteral("myBookings")};
  // Its name is what others read beside the student's comments and notices: one that no other
  // account holds and that speaks not as the platform (a name stored before this stays), or the
  // app's own name for a student who gave none.
  const RuleCondition owner = rule::allOf(
      {rule::notAnonymous(), rule::uidIs(QStringLiteral("uid")),
       rule::textKeptOrAtMost(QStringLiteral("displayName"), kStudentNameMaxChars),
       rule::anyOf({rule::fieldEquals(QStringLiteral("displayName"), Json(json::toStd(StudentProfile::defaultName()))),
                    shown_name_policy::keptOrAFreeName(QStringLiteral("displayName"))})});
  // A key an older version stored beside them stays as it is.
  rules.document(QStringLiteral("students/{uid}"))
      .allow({Op::get, Op::remove}, rule::uidIs(QStringLiteral("uid")))
      .allow({Op::create}, rule::allOf({owner, rule::keysOnly(keys)}))
      .allow({Op::update}, rule::allOf({owner, rule::onlyFieldsChange(keys)}));
  // A child's summary, published by its teacher, is the parent's to read with the teacher's
  // slug and the child's full code: a read of that one document, never a listing (which would
  // hand out every id). Its id is derived from the full code's random secret, so no sweep of
  // the short codes finds it; an id of any other form (a short code of older copies) is the
  // teacher's alone, and the teacher writes only ids of the derived form. Wrong ids are also
  // slowed down on this machine: a few misses a minute per account, then reads wait. The
  // platform's administrator also writes a summary (of derived form) when it confirms a paid
  // booking, which opens the teacher's academy to the student.
  const RuleCondition portalOwner = rule::uidIs(QStringLiteral("uid"));
  const RuleCondition derivedId =
      rule::bindingMatches(QStringLiteral("code"), student_portal_code::documentIdPattern());
  rules.document(QStringLiteral("teachers/{uid}/student_portals/{code}"))
      .allow({Op::get}, derivedId)
      .allow(rule_ops::read, portalOwner)
      .allow({Op::remove}, portalOwner)
      .allow({Op::create, Op::update},
             rule::allOf({rule::anyOf({portalOwner, platform_admin::isSignedInAdministrator()}), derivedId}))
      .limitMisses({.misses = 5, .windowMs = 60000});
  rules.batch(QStringLiteral("a push of portal summaries"),
              {{QStringLiteral("teachers/{uid}/student_portals/{code}"), Op::update, kPortalPushBatch, true}});
}
