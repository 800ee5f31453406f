#include "online_exams/online_exam_access_rules.h"

#include "online_exams/online_exam_statistics.h"
#include "platform/cloud/cloud_rule_set.h"

namespace {
const QString kExamPath = QStringLiteral("online_exams/{examId}");

// Who submitted: the signed-in account under its own "uid_" key, or a guest (nobody signed in)
// under a device key. Nobody writes under another account's key.
RuleCondition ownActorKey() {
  const QString field = QStringLiteral("actorKey");
  return rule::anyOf({rule::fieldIsPrefixedUid(field, QStringLiteral("uid_")),
                      rule::allOf({rule::signedOut(), rule::fieldHasPrefix(field, QStringLiteral("dev_"))})});
}

RuleCondition examOwnerOfThisAttempt() { return rule::storedDocumentFieldIsUid(kExamPath, QStringLiteral("teacherUid")); }

// A closed exam takes no new attempt (its owner may still try it out).
RuleCondition examTakesAttempts() {
  return rule::anyOf({rule::storedDocumentFieldEquals(kExamPath, QStringLiteral("isClosed"), Json(false), Json(false)),
                      examOwnerOfThisAttempt()});
}

// Without retakes an attempt's id is its actor key, so a second attempt of the same person
// would overwrite the first, and overwriting is refused: the retake is spent in the store.
RuleCondition retakeAllowed() {
  return rule::anyOf({rule::storedDocumentFieldEquals(kExamPath, QStringLiteral("allowRetake"), Json(true), Json(false)),
                      rule::fieldIsBinding(QStringLiteral("actorKey"), QStringLiteral("submissionId")),
                      examOwnerOfThisAttempt()});
}

QStringList statisticsFields() {
  QStringList fields;
  for (const char *name : OnlineExamStatistics::fieldNames) fields << QString::fromLatin1(name);
  return fields;
}
}  // namespace

void addOnlineExamAccessRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  const RuleCondition examOwner = rule::fieldIsUid(QStringLiteral("teacherUid"));
  rules.document(kExamPath)
      .allow(rule_ops::read, rule::always())
      .allow({Op::create, Op::remove}, examOwner)
      .allow({Op::update}, rule::allOf({examOwner, rule::fieldsUnchanged({QStringLiteral("teacherUid")})}))
      // Every submitting device recomputes the exam's figures, and nothing else of it.
      .allow({Op::update}, rule::onlyFieldsChange(statisticsFields()));

  rules.document(QStringLiteral("online_exams/{examId}/submissions/{submissionId}"))
      .allow(rule_ops::read, rule::always())
      .allow({Op::create}, rule::allOf({ownActorKey(), rule::fieldIsBinding(QStringLiteral("examId"), QStringLiteral("examId")),
                                        examTakesAttempts(), retakeAllowed()}))
      .allow({Op::remove}, examOwnerOfThisAttempt());

  // The exam's figures in its feed post follow the exam's: any submitting device may refresh
  // the summary of an exam post, and no other field of it.
  rules.document(QStringLiteral("teachers_posts/{post}"))
      .allow({Op::update}, rule::allOf({rule::fieldEquals(QStringLiteral("postType"), Json("online_exam")),
                                        rule::onlyMapFieldsChange(QStringLiteral("onlineExamSummary"), statisticsFields())}));
}
