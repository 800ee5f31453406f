#include "assignments/assignment_access_rules.h"

#include "assignments/assignment_code.h"
#include "assignments/interactive_assignment_service.h"
#include "platform/cloud/cloud_rule_set.h"

namespace {
const QString kAssignmentPath = QStringLiteral("interactive_assignments/{code}");
constexpr qint64 kTitleMaxChars = 200;
constexpr qint64 kNameMaxChars = 120;
constexpr qint64 kShortTextMaxChars = 40;
constexpr qint64 kMostPoints = 10000;
constexpr int kGameStars = InteractiveAssignmentService::gameStars;
}  // namespace

void addAssignmentAccessRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  using rule::Absent;
  const QString teacherUid = QStringLiteral("teacherUid");
  rules.document(kAssignmentPath)
      .allow({Op::get}, rule::signedIn())
      .allow({Op::create},
             rule::allOf(
                 {rule::signedIn(), rule::fieldIsUid(teacherUid),
                  rule::bindingMatches(QStringLiteral("code"), assignment_code::pattern()),
                  rule::fieldIsBinding(QStringLiteral("code"), QStringLiteral("code")),
                  rule::keysOnly({QStringLiteral("code"), QStringLiteral("title"), QStringLiteral("taskType"),
                                  QStringLiteral("gradeId"), QStringLiteral("unitNumber"), QStringLiteral("itemCount"),
                                  QStringLiteral("teacherName"), QStringLiteral("createdAtIso"), teacherUid}),
                  rule::textAtMost(QStringLiteral("title"), kTitleMaxChars),
                  rule::textAtMost(QStringLiteral("teacherName"), kNameMaxChars),
                  rule::anyOf({rule::fieldEquals(QStringLiteral("taskType"), Json("dictation")),
                               rule::fieldEquals(QStringLiteral("taskType"), Json("gameQuiz"))}),
                  rule::textAtMost(QStringLiteral("gradeId"), kShortTextMaxChars),
                  rule::textAtMost(QStringLiteral("createdAtIso"), kShortTextMaxChars),
                  rule::numberInRange(QStringLiteral("unitNumber"), 1, 6, Absent::refused),
                  rule::numberInRange(QStringLiteral("itemCount"), 1, 100, Absent::refused)}));

  const RuleCondition assignmentOwner = rule::storedDocumentFieldIsUid(kAssignmentPath, teacherUid);
  const QString submitterKey = QStringLiteral("submitterKey");
  const RuleCondition ownKey = rule::fieldIsPrefixedUid(submitterKey, QStringLiteral("uid_"));
  rules.document(kAssignmentPath + QStringLiteral("/results/{resultId}"))
      .allow(rule_ops::read, rule::anyOf({assignmentOwner, ownKey}))
      .allow({Op::create},
             rule::allOf(
                 {ownKey, rule::documentExists(kAssignmentPath, rule::Moment::stored),
                  rule::idIsJoined(QStringLiteral("resultId"),
                                   {QStringLiteral("{field:submitterKey}"), QStringLiteral("__"),
                                    QStringLiteral("{field:resultTag}")}),
                  rule::keysOnly({QStringLiteral("studentName"), QStringLiteral("score"), QStringLiteral("total"),
                                  QStringLiteral("submittedAtIso"), submitterKey, QStringLiteral("resultTag")}),
                  rule::textAtMost(QStringLiteral("studentName"), kNameMaxChars),
                  rule::textAtMost(QStringLiteral("submittedAtIso"), kShortTextMaxChars),
                  rule::textAtMost(QStringLiteral("resultTag"), kShortTextMaxChars),
                  rule::numberInRange(QStringLiteral("score"), 0, kMostPoints, Absent::refused),
                  // The total is the assignment's own, never the writer's: a dictation's
                  // item count, a game's three stars; no score above it. The teacher's list
                  // shows what was stored.
                  rule::anyOf(
                      {rule::allOf({rule::documentFieldIs(kAssignmentPath, QStringLiteral("taskType"),
                                                          Json("dictation"), Json("dictation"), rule::Moment::stored),
                                    rule::fieldEqualsDocumentField(QStringLiteral("total"), kAssignmentPath,
                                                                   QStringLiteral("itemCount"), rule::Moment::stored)}),
                       rule::allOf({rule::documentFieldIs(kAssignmentPath, QStringLiteral("taskType"), Json("gameQuiz"),
                                                          Json("dictation"), rule::Moment::stored),
                                    rule::fieldEquals(QStringLiteral("total"), Json(kGameStars))})}),
                  rule::numberAtMostField(QStringLiteral("score"), QStringLiteral("total"))}));
}
