#include "online_exams/online_exam_access_rules.h"

#include "online_exams/online_exam_data.h"
#include "platform/cloud/cloud_rule_set.h"
#include "teacher_accounts/teacher_profile.h"

namespace {
const QString kExamPath = QStringLiteral("online_exams/{examId}");
// The caller's first attempt of the exam lives here: its existence is what lets an account read
// the key and the other attempts.
const QString kCallersAttempt = QStringLiteral("online_exams/{examId}/submissions/uid_{request.auth.uid}");

// Who submitted: the account (a guest's anonymous one too) under its own "uid_" key. Nobody
// writes under another account's key, and nobody writes without an account.
RuleCondition ownActorKey() { return rule::fieldIsPrefixedUid(QStringLiteral("actorKey"), QStringLiteral("uid_")); }

RuleCondition examOwnerOfThisRecord() { return rule::storedDocumentFieldIsUid(kExamPath, QStringLiteral("teacherUid")); }

RuleCondition hasSubmitted() { return rule::documentExists(kCallersAttempt, rule::Moment::stored); }

// A closed exam takes no new attempt (its owner may still try it out).
RuleCondition examTakesAttempts() {
  return rule::anyOf({rule::storedDocumentFieldEquals(kExamPath, QStringLiteral("isClosed"), Json(false), Json(false)),
                      examOwnerOfThisRecord()});
}

// An attempt's id is its writer's actor key, so a second attempt of the same person would
// overwrite the first, and overwriting is refused: without retakes the retake is spent in the
// store. Where retakes are open (or for the exam's owner) a later attempt's id is the actor key,
// "__" and a tag of the writer's choosing, so nobody files an attempt under another's id.
RuleCondition attemptIdIsTheWriters() {
  const QString id = QStringLiteral("submissionId");
  const RuleCondition retakesOpen =
      rule::anyOf({rule::storedDocumentFieldEquals(kExamPath, QStringLiteral("allowRetake"), Json(true), Json(false)),
                   examOwnerOfThisRecord()});
  return rule::anyOf({rule::fieldIsBinding(QStringLiteral("actorKey"), id),
                      rule::allOf({retakesOpen, rule::idIsJoined(id, {QStringLiteral("{field:actorKey}"), QStringLiteral("__"),
                                                                      QStringLiteral("{field:attemptTag}")})})});
}
}  // namespace

void addOnlineExamAccessRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  const RuleCondition examOwner = rule::fieldIsUid(QStringLiteral("teacherUid"));
  // Teachers publish in the account they signed up with; a guest's anonymous account only
  // takes part.
  const RuleCondition publisher = rule::allOf({rule::notAnonymous(), examOwner});
  const RuleCondition sealed = rule::fieldEquals(QStringLiteral("answersSealed"), Json(true));
  const QString badge = QStringLiteral("isVerifiedTeacher");
  // What every student's screen shows of the exam is of bounded size; the texts of its
  // questions are bounded where they are written, as the rules cannot loop over the questions.
  const RuleCondition textsFit = rule::allOf({rule::textKeptOrAtMost(QStringLiteral("title"), kExamTitleMaxChars),
                                              rule::textKeptOrAtMost(QStringLiteral("description"), kExamDescriptionMaxChars),
                                              rule::textKeptOrAtMost(QStringLiteral("teacherName"), kDisplayNameMaxChars)});
  rules.document(kExamPath)
      // A sealed exam holds no answer and is read by whoever has its id; an exam with its key
      // inline (stored before the key was sealed) only by its owner.
      .allow({Op::get}, rule::anyOf({sealed, examOwner}))
      // Lists show public exams, and an owner's own; a link-only exam is found by id or code only.
      .allow({Op::list}, rule::anyOf({rule::allOf({rule::fieldEquals(QStringLiteral("visibility"), Json("public")), sealed}), examOwner}))
      // The badge is granted to the teacher's profile outside the app: no client sets it here.
      .allow({Op::create}, rule::allOf({publisher, rule::anyOf({rule::fieldsAbsent({badge}), rule::fieldEquals(badge, Json(false))}), textsFit}))
      .allow({Op::update}, rule::allOf({publisher, rule::fieldsUnchanged({QStringLiteral("teacherUid"), badge}), textsFit}))
      .allow({Op::remove}, examOwner);

  rules.document(QStringLiteral("online_exams/{examId}/answer_key/{part}"))
      .allow({Op::get}, rule::anyOf({examOwnerOfThisRecord(), hasSubmitted()}))
      .allow(rule_ops::write, examOwnerOfThisRecord());

  rules.document(QStringLiteral("online_exams/{examId}/submissions/{submissionId}"))
      .allow(rule_ops::read, rule::anyOf({examOwnerOfThisRecord(), rule::fieldIsPrefixedUid(QStringLiteral("actorKey"), QStringLiteral("uid_")),
                                          hasSubmitted()}))
      .allow({Op::create}, rule::allOf({ownActorKey(), rule::fieldIsBinding(QStringLiteral("examId"), QStringLiteral("examId")),
                                        examTakesAttempts(), attemptIdIsTheWriters(),
                                        // The name shows on every classmate's leaderboard.
                                        rule::textAtMost(QStringLiteral("studentName"), kDisplayNameMaxChars)}))
      .allow({Op::remove}, examOwnerOfThisRecord());

  // A share code is claimed once, by the account that publishes under it, and leads to its exam.
  // The codes are short, so reads of codes nobody claimed are slowed down per caller: a pupil's
  // typing slips and a teacher's search for a free code pass, a sweep of the codes does not.
  rules.document(QStringLiteral("online_exam_codes/{code}"))
      .allow({Op::get}, rule::always())
      .allow({Op::create}, rule::allOf({publisher, rule::onlyFieldsChange({QStringLiteral("examId"), QStringLiteral("teacherUid")})}))
      .allow({Op::remove}, examOwner)
      .limitMisses({.misses = 10, .windowMs = 60000});
}
