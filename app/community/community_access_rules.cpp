#include "community/community_access_rules.h"

#include "platform/cloud/cloud_rule_set.h"

namespace {
using Op = RuleRequest::Operation;

RuleCondition uidOrNobody(const QString &field) { return rule::anyOf({rule::fieldIsUid(field), rule::fieldEquals(field, Json())}); }

// Posts are public. Only the author's account edits or deletes one; anyone moves a counter by
// one step (likes, comments) or records a vote in the poll, and nothing else.
void addPostRules(CloudRuleSet &rules) {
  const QStringList authorship{QStringLiteral("authorUid"), QStringLiteral("teacherKey"), QStringLiteral("teacherName"),
                               QStringLiteral("createdAt"), QStringLiteral("likes"), QStringLiteral("commentsCount")};
  rules.document(QStringLiteral("teachers_posts/{post}"))
      .allow(rule_ops::read, rule::always())
      .allow({Op::create}, rule::allOf({rule::signedIn(), rule::fieldIsUid(QStringLiteral("authorUid")),
                                        rule::fieldEquals(QStringLiteral("likes"), Json(0)),
                                        rule::fieldEquals(QStringLiteral("commentsCount"), Json(0))}))
      .allow({Op::update}, rule::allOf({rule::fieldIsUid(QStringLiteral("authorUid")), rule::fieldsUnchanged(authorship)}))
      .allow({Op::update}, rule::allOf({rule::onlyFieldsChange({QStringLiteral("likes")}),
                                        rule::fieldStepAtMost(QStringLiteral("likes"), 1)}))
      .allow({Op::update}, rule::allOf({rule::onlyFieldsChange({QStringLiteral("commentsCount")}),
                                        rule::fieldStepAtMost(QStringLiteral("commentsCount"), 1)}))
      .allow({Op::update}, rule::onlyFieldsChange({QStringLiteral("poll")}))
      .allow({Op::remove}, rule::fieldIsUid(QStringLiteral("authorUid")));
  // Comments are written in the writer's own account (or by nobody signed in) and never
  // changed; the writer or the post's author removes one.
  rules.document(QStringLiteral("teachers_posts/{post}/comments/{comment}"))
      .allow(rule_ops::read, rule::always())
      .allow({Op::create}, uidOrNobody(QStringLiteral("authorUid")))
      .allow({Op::remove}, rule::anyOf({rule::fieldIsUid(QStringLiteral("authorUid")), rule::fieldIsUid(QStringLiteral("postAuthorUid"))}));
  // One vote record per account, created once: a second vote of the same account is refused
  // with the count change that comes with it.
  rules.document(QStringLiteral("teachers_posts/{post}/poll_votes/{voter}"))
      .allow({Op::get}, rule::always())
      .allow({Op::create}, rule::anyOf({rule::allOf({rule::uidIs(QStringLiteral("voter")), rule::fieldIsUid(QStringLiteral("voterUid"))}),
                                        rule::fieldEquals(QStringLiteral("voterUid"), Json())}));
}

// A report is sent once, pending, with only the fields of a post, comment or escalation report,
// each of bounded size, and its writer's own account id when it names one.
RuleCondition reportShape() {
  const QStringList shortTexts{QStringLiteral("type"), QStringLiteral("targetId"), QStringLiteral("postId"), QStringLiteral("targetKey"),
                               QStringLiteral("targetRole"), QStringLiteral("authorName"), QStringLiteral("targetName")};
  const QStringList longTexts{QStringLiteral("snippet"), QStringLiteral("reason"), QStringLiteral("notes")};
  std::vector<RuleCondition> parts{
      rule::keysOnly(shortTexts + longTexts + QStringList{QStringLiteral("status"), QStringLiteral("createdAt"), QStringLiteral("blockCount"),
                                                          QStringLiteral("actorUid")}),
      rule::fieldEquals(QStringLiteral("status"), Json("pending")),
      rule::anyOf({rule::timeOrAbsent(QStringLiteral("createdAt")), rule::textAtMost(QStringLiteral("createdAt"), kReportShortMaxChars)}),
      rule::numberWithin(QStringLiteral("blockCount"), 0, 1000000),
      rule::anyOf({rule::fieldIsUid(QStringLiteral("actorUid")), rule::fieldsAbsent({QStringLiteral("actorUid")})})};
  for (const QString &field : shortTexts) parts.push_back(rule::textAtMost(field, kReportShortMaxChars));
  for (const QString &field : longTexts) parts.push_back(rule::textAtMost(field, kReportTextMaxChars));
  return rule::allOf(std::move(parts));
}

// A block is the blocking teacher's own document; the blocked side reads the blocks that
// name it to keep away from that teacher.
void addModerationRules(CloudRuleSet &rules) {
  rules.document(QStringLiteral("teacher_blocks/{id}"))
      .allow(rule_ops::read, rule::always())
      .allow(rule_ops::write, rule::fieldIsUid(QStringLiteral("teacherUid")));
  rules.document(QStringLiteral("moderation_flags/{key}"))
      .allow({Op::get, Op::create, Op::update}, rule::signedIn());
  // Reports go to the reviewers; no account reads or changes one.
  rules.document(QStringLiteral("reports/{id}")).allow({Op::create}, reportShape());
}

// Interaction notifications are written in the acting account's name (or by nobody signed
// in). A post's grouped like document is read and rewritten by its next liker.
void addNotificationWriterRules(CloudRuleSet &rules) {
  const RuleCondition groupedLike = rule::anyOf({rule::fieldEquals(QStringLiteral("type"), Json("like")),
                                                 rule::fieldEquals(QStringLiteral("type"), Json("profile_like"))});
  rules.document(QStringLiteral("teacher_notifications/{id}"))
      .allow({Op::create}, rule::allOf({uidOrNobody(QStringLiteral("actorUid")), rule::fieldEquals(QStringLiteral("isRead"), Json(false))}))
      .allow({Op::get}, groupedLike)
      .allow({Op::update}, rule::allOf({groupedLike, uidOrNobody(QStringLiteral("actorUid")),
                                        rule::fieldEquals(QStringLiteral("isRead"), Json(false)),
                                        rule::fieldsUnchanged({QStringLiteral("type"), QStringLiteral("postId"),
                                                               QStringLiteral("recipientKeys"), QStringLiteral("createdAt")})}));
}
}  // namespace

void addCommunityAccessRules(CloudRuleSet &rules) {
  addPostRules(rules);
  addModerationRules(rules);
  addNotificationWriterRules(rules);
}
