#include "teacher_accounts/teacher_access_rules.h"

#include "platform/cloud/cloud_rule_set.h"

const QStringList &teacherGrantedFields() {
  static const QStringList fields = {QStringLiteral("isVerified"), QStringLiteral("claimedTeacherName"),
                                     QStringLiteral("isPlatformAdmin")};
  return fields;
}

namespace {

using Op = RuleRequest::Operation;

constexpr qint64 kSubmissionFileMaxBytes = 50LL * 1024 * 1024;
constexpr qint64 kTeacherPictureMaxBytes = 5LL * 1024 * 1024;

void addProfileRules(CloudRuleSet &rules) {
  const QStringList &granted = teacherGrantedFields();
  const RuleCondition owner = rule::uidIs(QStringLiteral("uid"));
  // Profiles are public: the teachers' pages, the directory and the app-slug check read them.
  // What only the teacher sees (e-mail, phone) lives in the owner's private document.
  rules.document(QStringLiteral("teachers/{uid}"))
      .allow(rule_ops::read, rule::always())
      .allow({Op::create}, rule::allOf({owner, rule::fieldsAbsent(granted)}))
      .allow({Op::update}, rule::allOf({owner, rule::fieldsUnchanged(granted)}))
      .allow({Op::remove}, owner);
  rules.document(QStringLiteral("teachers/{uid}/private/{doc}")).allow(rule_ops::all, owner);
}

// A claim is a request: its owner files it as pending and reads it back; an administrator
// reviews it outside the app, so no account approves a claim, its own or another's.
void addClaimRules(CloudRuleSet &rules) {
  const RuleCondition owner = rule::uidIs(QStringLiteral("uid"));
  rules.document(QStringLiteral("teacher_claims/{uid}"))
      .allow({Op::get}, owner)
      .allow({Op::create, Op::update},
             rule::allOf({owner, rule::fieldIsUid(QStringLiteral("uid")),
                          rule::fieldEquals(QStringLiteral("status"), Json("pending"))}));
}

// The counters are public numbers. A signed-in account moves each by one per write and
// touches nothing else; its own follow and like marks, which make it count once, are its own.
void addCounterRules(CloudRuleSet &rules) {
  rules.document(QStringLiteral("teacher_stats/{key}"))
      .allow(rule_ops::read, rule::always())
      .allow({Op::create, Op::update},
             rule::allOf({rule::signedIn(),
                          rule::onlyFieldsChange({QStringLiteral("followers"), QStringLiteral("likes"),
                                                  QStringLiteral("teacherName"), QStringLiteral("updatedAt")}),
                          rule::fieldStepAtMost(QStringLiteral("followers"), 1),
                          rule::fieldStepAtMost(QStringLiteral("likes"), 1)}));
  rules.document(QStringLiteral("teacher_stats/{key}/fans/{uid}")).allow(rule_ops::all, rule::uidIs(QStringLiteral("uid")));
}

// A submission is filed pending by a signed-in teacher in the teacher's own name and read
// back only by that teacher; reviewers set the outcome outside the app.
void addSubmissionRules(CloudRuleSet &rules) {
  const RuleCondition mine = rule::fieldIsUid(QStringLiteral("uid"));
  rules.document(QStringLiteral("submissions/{id}"))
      .allow(rule_ops::read, mine)
      .allow({Op::create}, rule::allOf({mine, rule::fieldEquals(QStringLiteral("status"), Json("pending")),
                                        rule::fieldEquals(QStringLiteral("rejection_reason"), Json()),
                                        rule::fieldEquals(QStringLiteral("published_drive_url"), Json())}));
  // The file waits for review in the uploader's own folder: only that account stores it (a
  // PDF of bounded size, never replaced) and reads it back; reviewers read it outside the app.
  const RuleCondition owner = rule::uidIs(QStringLiteral("uid"));
  rules.file(QStringLiteral("pending_submissions/{uid}/{name}"))
      .allow({Op::create}, rule::allOf({owner, rule::fieldEquals(QStringLiteral("contentType"), Json("application/pdf")),
                                        rule::numberWithin(QStringLiteral("size"), 1, kSubmissionFileMaxBytes)}))
      .allow({Op::get}, owner);
}

// Teachers' photos and covers are shown to everyone; only the owner stores them, as pictures
// of bounded size.
void addImageRules(CloudRuleSet &rules) {
  const RuleCondition owner = rule::uidIs(QStringLiteral("uid"));
  std::vector<RuleCondition> pictureTypes;
  for (const char *type : {"image/jpeg", "image/png", "image/gif", "image/webp"}) {
    pictureTypes.push_back(rule::fieldEquals(QStringLiteral("contentType"), Json(type)));
  }
  const RuleCondition picture =
      rule::allOf({owner, rule::anyOf(pictureTypes), rule::numberWithin(QStringLiteral("size"), 1, kTeacherPictureMaxBytes)});
  rules.file(QStringLiteral("teachers/{uid}/{rest=**}"))
      .allow({Op::get}, rule::always())
      .allow({Op::create, Op::update}, picture)
      .allow({Op::remove}, owner);
}

}  // namespace

void addTeacherAccessRules(CloudRuleSet &rules) {
  addProfileRules(rules);
  addClaimRules(rules);
  addCounterRules(rules);
  addSubmissionRules(rules);
  addImageRules(rules);
}
