#include "online_exams/online_exam_access_rules.h"

#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_lookup.h"
#include "online_exams/online_exam_passcode.h"
#include "online_exams/online_exam_question.h"
#include "online_exams/online_exam_service.h"
#include "platform/cloud/cloud_rule_set.h"
#include "teacher_accounts/teacher_access_rules.h"
#include "teacher_accounts/teacher_profile.h"

namespace {
const QString kExamPath = QStringLiteral("online_exams/{examId}");
// The caller's first attempt of the exam lives here: its existence is what lets an account read
// the key and the other attempts, where the answers are open to those who submitted.
const QString kCallersAttempt = QStringLiteral("online_exams/{examId}/submissions/uid_{request.auth.uid}");

// Who submitted: the account (a guest's anonymous one too) under its own "uid_" key. Nobody
// writes under another account's key, and nobody writes without an account.
RuleCondition ownActorKey() { return rule::fieldIsPrefixedUid(QStringLiteral("actorKey"), QStringLiteral("uid_")); }

RuleCondition examOwnerOfThisRecord() {
  return rule::storedDocumentFieldIsUid(kExamPath, QStringLiteral("teacherUid"));
}

RuleCondition hasSubmitted() { return rule::documentExists(kCallersAttempt, rule::Moment::stored); }

// Where a student who has submitted may see the answers, and so every attempt with its
// answers: a practice exam (retakes open and answers shown after submitting), where a retake
// after reading the key is what the teacher offers, or an exam that takes no attempt any more.
// Anywhere else an attempt costs only a fresh (anonymous) account, and the key it opened would
// let the real account submit full marks.
RuleCondition answersOpenToSubmitters() {
  const RuleCondition practice = rule::allOf(
      {rule::storedDocumentFieldEquals(kExamPath, QStringLiteral("allowRetake"), Json(true), Json(false)),
       rule::storedDocumentFieldEquals(kExamPath, QStringLiteral("showAnswersAfterSubmit"), Json(true), Json(true))});
  const RuleCondition closed =
      rule::storedDocumentFieldEquals(kExamPath, QStringLiteral("isClosed"), Json(true), Json(false));
  return rule::allOf({hasSubmitted(), rule::anyOf({practice, closed})});
}

// Each question as students read it: its text, its label and its options.
RuleCondition publicQuestionsFit(const QString &field) {
  rule::ItemLimits limits;
  limits.mostItems = kExamMostQuestions;
  limits.texts = {{QStringLiteral("prompt"), kQuestionPromptMaxChars},
                  {QStringLiteral("sourceLabel"), kQuestionLabelMaxChars}};
  limits.textLists = {
      {QStringLiteral("options"), kQuestionMostOptions, kQuestionMostOptions * kQuestionOptionMaxChars}};
  return rule::itemsFit(field, rule::ItemsOf::list, limits);
}

// Each question's entry of the key: its answer, its explanation and the answers also accepted.
RuleCondition keyEntriesFit(const QString &field) {
  rule::ItemLimits limits;
  limits.mostItems = kExamMostQuestions;
  limits.texts = {{QStringLiteral("correctAnswer"), kQuestionOptionMaxChars},
                  {QStringLiteral("explanationAr"), kQuestionExplanationMaxChars}};
  limits.textLists = {
      {QStringLiteral("acceptableAnswers"), kQuestionMostOptions, kQuestionMostOptions * kQuestionOptionMaxChars}};
  return rule::itemsFit(field, rule::ItemsOf::mapValues, limits);
}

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
  return rule::anyOf(
      {rule::fieldIsBinding(QStringLiteral("actorKey"), id),
       rule::allOf({retakesOpen, rule::idIsJoined(id, {QStringLiteral("{field:actorKey}"), QStringLiteral("__"),
                                                       QStringLiteral("{field:attemptTag}")})})});
}
// An exam with a passcode takes an attempt only from a student who typed its code: the attempt
// names the key of the exam's sealed questions, and they must be stored under it.
RuleCondition passcodeKnownWhereAsked() {
  return rule::anyOf(
      {rule::isNot(
           rule::storedDocumentFieldEquals(kExamPath, QStringLiteral("passcodeSealed"), Json(true), Json(false))),
       rule::documentExists(QStringLiteral("online_exams/{examId}/sealed/{field:passcodeKey}"), rule::Moment::stored)});
}

// An attempt holds what the student's device sends and nothing more: the answers and who sent
// them, never a score (every score is counted from the answers with the key). Its texts show on
// every classmate's leaderboard and the teacher's grade sheet, so they are of bounded size.
RuleCondition attemptShape() {
  constexpr qint64 kKeyMaxChars = 200;
  return rule::allOf(
      {rule::keysOnly({QStringLiteral("id"), QStringLiteral("examId"), QStringLiteral("studentName"),
                       QStringLiteral("studentGrade"), QStringLiteral("studentGroup"), QStringLiteral("actorKey"),
                       QStringLiteral("attemptTag"), QStringLiteral("passcodeKey"), QStringLiteral("totalQuestions"),
                       QStringLiteral("durationSeconds"), QStringLiteral("answers"), QStringLiteral("submittedAt")}),
       // An answer for each question at most, each no longer than an option, under a
       // question's id.
       rule::textItemsFit(QStringLiteral("answers"), rule::ItemsOf::mapValues, kExamMostQuestions,
                          kQuestionOptionMaxChars, kKeyMaxChars),
       rule::numberInRange(QStringLiteral("totalQuestions"), 0, kExamMostQuestions, rule::Absent::allowed),
       rule::textAtMost(QStringLiteral("passcodeKey"), kKeyMaxChars),
       rule::textAtMost(QStringLiteral("studentName"), kDisplayNameMaxChars),
       rule::textAtMost(QStringLiteral("studentGrade"), kDisplayNameMaxChars),
       rule::textAtMost(QStringLiteral("studentGroup"), kDisplayNameMaxChars),
       rule::textAtMost(QStringLiteral("id"), kKeyMaxChars),
       rule::textAtMost(QStringLiteral("attemptTag"), kKeyMaxChars),
       rule::textAtMost(QStringLiteral("submittedAt"), kKeyMaxChars)});
}
}  // namespace

void addOnlineExamAccessRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  // An exam's leaderboard is a live list of its attempts: each attempt moves a mark.
  rules.changeMarked(QStringLiteral("online_exams/{examId}/submissions"));
  const RuleCondition examOwner = rule::fieldIsUid(QStringLiteral("teacherUid"));
  // Teachers publish in the account they signed up with; a guest's anonymous account only
  // takes part.
  const RuleCondition publisher = rule::allOf({rule::notAnonymous(), examOwner});
  const RuleCondition sealed = rule::fieldEquals(QStringLiteral("answersSealed"), Json(true));
  const QString badge = QStringLiteral("isVerifiedTeacher");
  // What every student's screen shows of the exam is of bounded size: its texts, and each of its
  // questions by position (the rules cannot loop), up to the most questions an exam holds. An
  // exam stored before the bounds keeps its questions through the owner's other changes.
  const QString questions = QStringLiteral("questions");
  const RuleCondition textsFit =
      rule::allOf({rule::textKeptOrAtMost(QStringLiteral("title"), kExamTitleMaxChars),
                   rule::textKeptOrAtMost(QStringLiteral("description"), kExamDescriptionMaxChars),
                   rule::textKeptOrAtMost(QStringLiteral("teacherName"), kDisplayNameMaxChars),
                   rule::anyOf({rule::fieldsUnchanged({questions}), publicQuestionsFit(questions)})});
  // Every student reads the exam as its teacher's: the name and picture are the publisher's own
  // profile's (no name at all shows the readers' default).
  const QString teacherName = QStringLiteral("teacherName"), teacherPhoto = QStringLiteral("teacherPhoto");
  const RuleCondition shownAsItsTeacher =
      rule::allOf({rule::anyOf({rule::fieldsAbsent({teacherName}), rule::fieldEquals(teacherName, Json("")),
                                isTheWritersShownName(teacherName)}),
                   isTheWritersPicture(teacherPhoto)});
  rules
      .document(kExamPath)
      // A sealed exam holds no answer and is read by whoever has its id; an exam with its key
      // inline (stored before the key was sealed) only by its owner.
      .allow({Op::get}, rule::anyOf({sealed, examOwner}))
      // Lists show public exams, and an owner's own; a link-only exam is found by id or code only.
      .allow({Op::list},
             rule::anyOf(
                 {rule::allOf({rule::fieldEquals(QStringLiteral("visibility"), Json("public")), sealed}), examOwner}))
      // The badge is granted to the teacher's profile outside the app: no client sets it here.
      .allow({Op::create},
             rule::allOf({publisher, rule::anyOf({rule::fieldsAbsent({badge}), rule::fieldEquals(badge, Json(false))}),
                          textsFit, shownAsItsTeacher}))
      .allow({Op::update},
             rule::allOf({publisher, rule::fieldsUnchanged({QStringLiteral("teacherUid"), badge}), textsFit,
                          rule::anyOf({rule::fieldsUnchanged({teacherName, teacherPhoto}), shownAsItsTeacher})}))
      .allow({Op::remove}, examOwner);

  // The key is shown in every reviewing student's screen: its texts are bounded per question
  // too (a map by question id, checked through its values).
  rules.document(QStringLiteral("online_exams/{examId}/answer_key/{part}"))
      .allow({Op::get}, rule::anyOf({examOwnerOfThisRecord(), answersOpenToSubmitters()}))
      .allow({Op::remove}, examOwnerOfThisRecord())
      .allow({Op::create, Op::update},
             rule::allOf({examOwnerOfThisRecord(),
                          rule::anyOf({rule::fieldsUnchanged({questions}), keyEntriesFit(questions)})}));

  // The questions of an exam with a passcode, under the key of its code (see
  // online_exam_passcode.h): read by one get of that exact id, never listed but by the exam's
  // owner, who alone writes them (with the exam, or once it is stored) and removes them. Reads of
  // missing keys are slowed down per caller on this machine, as wrong codes are.
  rules.document(QStringLiteral("online_exams/{examId}/sealed/{key}"))
      .allow({Op::get}, rule::always())
      .allow({Op::list}, examOwnerOfThisRecord())
      .allow({Op::create, Op::update},
             rule::allOf({rule::notAnonymous(),
                          rule::anyOf({examOwnerOfThisRecord(),
                                       rule::documentFieldIsUid(kExamPath, QStringLiteral("teacherUid"),
                                                                rule::Moment::afterBatch)}),
                          rule::bindingMatches(QStringLiteral("key"), online_exam_passcode::sealedKeyPattern()),
                          rule::keysOnly({questions}), publicQuestionsFit(questions)}))
      .allow({Op::remove}, examOwnerOfThisRecord())
      .limitMisses({.misses = 10, .windowMs = 60000});

  rules.document(QStringLiteral("online_exams/{examId}/submissions/{submissionId}"))
      .allow(rule_ops::read, rule::anyOf({examOwnerOfThisRecord(),
                                          rule::fieldIsPrefixedUid(QStringLiteral("actorKey"), QStringLiteral("uid_")),
                                          answersOpenToSubmitters()}))
      .allow({Op::create},
             rule::allOf({ownActorKey(), rule::fieldIsBinding(QStringLiteral("examId"), QStringLiteral("examId")),
                          examTakesAttempts(), attemptIdIsTheWriters(), passcodeKnownWhereAsked(), attemptShape()}))
      .allow({Op::remove}, examOwnerOfThisRecord());

  // A share code is claimed once, by the account that publishes under it, and leads to its exam.
  // A claim is read one code at a time, never listed. A short code leads only to an exam that
  // lists may show anyway (public or for followers) or to its owner: a link-only exam takes a
  // full code, whose random secret is its key, and the short claim of a link-only exam stored
  // before full codes is refused to everybody else, so a sweep of the short codes finds no
  // link-only exam. A code nobody claimed reads as missing (a teacher's search for a free code).
  // Reads of missing codes are also slowed down per caller on this machine.
  const RuleCondition examShownInLists = rule::allOf(
      {rule::fieldHasPrefix(QStringLiteral("examId"), QString()),
       rule::anyOf({rule::documentFieldIs(QStringLiteral("online_exams/{field:examId}"), QStringLiteral("visibility"),
                                          Json("public"), Json("public"), rule::Moment::stored),
                    rule::documentFieldIs(QStringLiteral("online_exams/{field:examId}"), QStringLiteral("visibility"),
                                          Json("followers"), Json("public"), rule::Moment::stored)})});
  // The exam a new claim leads to is the claimer's own, stored by the same batch or before: nobody
  // files a code in front of another teacher's exam, nor takes codes for exams that do not exist.
  const RuleCondition namesOwnExam = rule::documentFieldIsUid(QStringLiteral("online_exams/{field:examId}"),
                                                              QStringLiteral("teacherUid"), rule::Moment::afterBatch);
  const QString submissions = QStringLiteral("online_exams/{examId}/submissions/{submissionId}");
  rules.batch(QStringLiteral("an exam's publishing"),
              {{QStringLiteral("online_exam_codes/{code}"), Op::create, 1},
               {kExamPath, Op::create, 1},
               {QStringLiteral("online_exams/{examId}/sealed/{key}"), Op::create, 1}});
  rules.batch(QStringLiteral("an exam's deletion"),
              {{submissions, Op::remove, OnlineExamService::deleteBatchWrites},
               {QStringLiteral("online_exams/{examId}/answer_key/{part}"), Op::remove, 1},
               {QStringLiteral("online_exams/{examId}/sealed/{key}"), Op::remove, 2},
               {kExamPath, Op::remove, 1}});
  rules.batch(QStringLiteral("an exam's recount"), {{kExamPath, Op::update, 1}});
  rules.document(QStringLiteral("online_exam_codes/{code}"))
      .allow({Op::get},
             rule::anyOf(
                 {rule::isNot(rule::documentExists(QStringLiteral("online_exam_codes/{code}"), rule::Moment::stored)),
                  rule::bindingMatches(QStringLiteral("code"), online_exam_lookup::fullShareCodePattern()),
                  examShownInLists, rule::fieldIsUid(QStringLiteral("teacherUid"))}))
      .allow({Op::create},
             rule::allOf({publisher, rule::onlyFieldsChange({QStringLiteral("examId"), QStringLiteral("teacherUid")}),
                          namesOwnExam}))
      .allow({Op::remove}, examOwner)
      .limitMisses({.misses = 10, .windowMs = 60000});
}
