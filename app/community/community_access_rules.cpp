#include "community/community_access_rules.h"

#include <iterator>

#include "community/community_post.h"
#include "community/post_comment.h"
#include "platform/cloud/cloud_rule_set.h"
#include "teacher_accounts/teacher_access_rules.h"
#include "teacher_accounts/teacher_profile.h"

namespace {
using Op = RuleRequest::Operation;
using rule::Moment;

const QString kPost = QStringLiteral("teachers_posts/{post}");
// A link to a stored picture (a writer's photo).
constexpr qint64 kPictureLinkMaxChars = 2000;

// Written in the writer's own account, or by nobody signed in; the actor key that blocks and
// notices go by, when the record carries one, says the same ("uid_" and the account, or a
// device's "dev_" key), so nobody writes under another's key.
RuleCondition uidOrNobody(const QString &field, const QString &actorKeyField) {
  const RuleCondition noKey = rule::fieldsAbsent({actorKeyField});
  return rule::anyOf(
      {rule::allOf({rule::fieldIsUid(field),
                    rule::anyOf({noKey, rule::fieldIsPrefixedUid(actorKeyField, QStringLiteral("uid_"))})}),
       rule::allOf({rule::fieldEquals(field, Json()),
                    rule::anyOf({noKey, rule::fieldHasPrefix(actorKeyField, QStringLiteral("dev_"))})})});
}

// A document that is created (or removed) by the same batch that writes this one.
RuleCondition createdWithThis(const QString &pathTemplate) {
  return rule::allOf({rule::isNot(rule::documentExists(pathTemplate, Moment::stored)),
                      rule::documentExists(pathTemplate, Moment::afterBatch)});
}
RuleCondition removedWithThis(const QString &pathTemplate) {
  return rule::allOf({rule::documentExists(pathTemplate, Moment::stored),
                      rule::isNot(rule::documentExists(pathTemplate, Moment::afterBatch))});
}

// A block holds only the fields the app writes, each of bounded size: the account it names
// reads it too. Its keys may carry a name key's prefix ("tkey_").
RuleCondition blockShape() {
  constexpr qint64 kKeyMaxChars = kReportShortMaxChars + 5;
  std::vector<RuleCondition> parts{
      rule::keysOnly({QStringLiteral("blockedKey"), QStringLiteral("blockedUid"), QStringLiteral("blockedDeviceId"),
                      QStringLiteral("blockedTeacherKey"), QStringLiteral("blockedName"), QStringLiteral("blockedRole"),
                      QStringLiteral("reason"), QStringLiteral("teacherUid"), QStringLiteral("teacherKey"),
                      QStringLiteral("teacherName"), QStringLiteral("createdAt")}),
      rule::textAtMost(QStringLiteral("reason"), kReportTextMaxChars)};
  for (RuleCondition &text : rule::textsKeptOrAtMost(
           {QStringLiteral("blockedKey"), QStringLiteral("blockedUid"), QStringLiteral("blockedDeviceId"),
            QStringLiteral("blockedTeacherKey"), QStringLiteral("teacherUid"), QStringLiteral("teacherKey")},
           kKeyMaxChars)) {
    parts.push_back(std::move(text));
  }
  for (RuleCondition &text : rule::textsKeptOrAtMost({QStringLiteral("blockedName"), QStringLiteral("blockedRole"),
                                                      QStringLiteral("teacherName"), QStringLiteral("createdAt")},
                                                     kReportShortMaxChars)) {
    parts.push_back(std::move(text));
  }
  return rule::allOf(std::move(parts));
}

// A report is sent once, pending, with only the fields of a post, comment or escalation report,
// each of bounded size, and its writer's own account id when it names one.
RuleCondition reportShape() {
  const QStringList shortTexts{QStringLiteral("type"),      QStringLiteral("targetId"),   QStringLiteral("postId"),
                               QStringLiteral("targetKey"), QStringLiteral("targetRole"), QStringLiteral("authorName"),
                               QStringLiteral("targetName")};
  const QStringList longTexts{QStringLiteral("snippet"), QStringLiteral("reason"), QStringLiteral("notes")};
  std::vector<RuleCondition> parts{
      rule::keysOnly(shortTexts + longTexts +
                     QStringList{QStringLiteral("status"), QStringLiteral("createdAt"), QStringLiteral("blockCount"),
                                 QStringLiteral("actorUid")}),
      rule::fieldEquals(QStringLiteral("status"), Json("pending")),
      rule::anyOf({rule::storeTimeOrKept(QStringLiteral("createdAt")),
                   rule::textAtMost(QStringLiteral("createdAt"), kReportShortMaxChars)}),
      rule::numberInRange(QStringLiteral("blockCount"), 0, 1000000, rule::Absent::allowed),
      rule::anyOf({rule::fieldIsUid(QStringLiteral("actorUid")), rule::fieldsAbsent({QStringLiteral("actorUid")})})};
  for (const QString &field : shortTexts) parts.push_back(rule::textAtMost(field, kReportShortMaxChars));
  for (const QString &field : longTexts) parts.push_back(rule::textAtMost(field, kReportTextMaxChars));
  return rule::allOf(std::move(parts));
}

// A comment holds only what the comments sheet writes, each text of bounded size: every reader
// of the post loads its comments.
RuleCondition commentShape() {
  std::vector<RuleCondition> parts{
      rule::keysOnly({QStringLiteral("authorName"), QStringLiteral("role"), QStringLiteral("grade"),
                      QStringLiteral("text"), QStringLiteral("authorPhotoUrl"), QStringLiteral("authorUid"),
                      QStringLiteral("authorDeviceId"), QStringLiteral("authorActorKey"),
                      QStringLiteral("postAuthorUid"), QStringLiteral("replyToAuthor"), QStringLiteral("createdAt"),
                      QStringLiteral("authorNameClaimed")}),
      rule::textAtMost(QStringLiteral("text"), kCommentTextMaxChars)};
  // Texts that may also be null (no photo, a post of no account).
  const auto add = [&](std::vector<RuleCondition> more) {
    std::move(more.begin(), more.end(), std::back_inserter(parts));
  };
  add(rule::textsKeptOrAtMost({QStringLiteral("authorPhotoUrl")}, kPictureLinkMaxChars));
  add(rule::textsKeptOrAtMost(
      {QStringLiteral("authorName"), QStringLiteral("replyToAuthor"), QStringLiteral("role"), QStringLiteral("grade")},
      kDisplayNameMaxChars));
  add(rule::textsKeptOrAtMost(
      {QStringLiteral("authorDeviceId"), QStringLiteral("authorActorKey"), QStringLiteral("postAuthorUid")},
      kReportShortMaxChars));
  // The grade beside a writer's name is one the sheet offers (or none), never a line of the
  // writer's own that would read as a title.
  std::vector<RuleCondition> grades{rule::fieldsAbsent({QStringLiteral("grade")}),
                                    rule::fieldEquals(QStringLiteral("grade"), Json(""))};
  for (const QString &grade : PostComment::gradeLabels())
    grades.push_back(rule::fieldEquals(QStringLiteral("grade"), Json(json::toStd(grade))));
  parts.push_back(rule::anyOf(std::move(grades)));
  return rule::allOf(std::move(parts));
}

// A counter of the post moves by one, up together with the mark at markPath created in the
// same batch, down together with its removal, never below zero.
RuleCondition countedByMark(const QString &counter, const QString &markPath, const QStringList &alsoChanging = {}) {
  return rule::allOf(
      {rule::onlyFieldsChange(QStringList{counter} + alsoChanging),
       rule::anyOf({rule::allOf({rule::fieldMovesBy(counter, 1), createdWithThis(markPath)}),
                    rule::allOf({rule::fieldMovesBy(counter, -1),
                                 rule::numberInRange(counter, 0, Q_INT64_C(1) << 53, rule::Absent::refused),
                                 removedWithThis(markPath)})})});
}

// A post's teacher key is its writer's name claim, or a key nobody has claimed: nobody posts
// in the name of a teacher who owns that name. Under the writer's own claim the post's name is
// the claim's, so no other name is shown beside that key; under a key nobody claimed, a name of
// the writer's own profile.
RuleCondition keyNotClaimedByAnother() {
  const QString claim = QStringLiteral("teacher_names/{field:teacherKey}");
  return rule::anyOf({rule::allOf({rule::isNot(rule::documentExists(claim, Moment::afterBatch)),
                                   isTheWritersShownName(QStringLiteral("teacherName"))}),
                      rule::allOf({rule::documentFieldIsUid(claim, QStringLiteral("uid"), Moment::afterBatch),
                                   rule::fieldEqualsDocumentField(QStringLiteral("teacherName"), claim,
                                                                  QStringLiteral("name"), Moment::afterBatch)})});
}

// A poll's texts move to the post's locked part, or back, while its counts stay on the post:
// when the post takes a code (it keeps the counts, no texts), or loses the one it had (the texts
// come back beside the same counts, of bounded size).
RuleCondition pollMovesWithItsCode() {
  const QString poll = QStringLiteral("poll"), options = QStringLiteral("options"), optionText = QStringLiteral("text");
  const QString sealed = QStringLiteral("passcodeSealed");
  const RuleCondition countsKept =
      rule::itemCountsKept(poll, options, QStringLiteral("votes"), QStringLiteral("totalVotes"), kPollMostOptions);
  const RuleCondition takesCode =
      rule::allOf({rule::fieldEquals(sealed, Json(true)), rule::mapTextAtMost(poll, QStringLiteral("question"), 0),
                   rule::itemTextsAtMost(poll, options, optionText, 0, kPollMostOptions)});
  const RuleCondition losesCode =
      rule::allOf({rule::storedDocumentFieldEquals(kPost, sealed, Json(true), Json(false)),
                   rule::isNot(rule::fieldEquals(sealed, Json(true))),
                   rule::mapTextAtMost(poll, QStringLiteral("question"), kPollQuestionMaxChars),
                   rule::itemTextsAtMost(poll, options, optionText, kPollOptionMaxChars, kPollMostOptions)});
  return rule::allOf({countsKept, rule::anyOf({takesCode, losesCode})});
}

// The locked part of a post with a code (see community_post.h): read by one get of its exact
// id, which only the code names, and never listed but by the post's author, who alone writes and
// removes it (with the post, or once the post is stored). It holds only the post's content, of
// the post's bounds; a poll's texts, whose counts the post keeps. Reads of missing ids are slowed
// down per caller on this machine, as wrong codes are.
void addLockedPartRules(CloudRuleSet &rules, const RuleCondition &freshPoll) {
  const RuleCondition author =
      rule::anyOf({rule::documentFieldIsUid(kPost, QStringLiteral("authorUid"), Moment::stored),
                   rule::documentFieldIsUid(kPost, QStringLiteral("authorUid"), Moment::afterBatch)});
  const RuleCondition shape = rule::allOf(
      {rule::bindingMatches(QStringLiteral("key"), community_post::lockedKeyPattern()),
       rule::keysOnly({QStringLiteral("text"), QStringLiteral("imageUrl"), QStringLiteral("imageUrls"),
                       QStringLiteral("attachedPostId"), QStringLiteral("attachedPdfTitle"),
                       QStringLiteral("attachedPdfGrade"), QStringLiteral("attachedPdfUrl"), QStringLiteral("poll")}),
       rule::textAtMost(QStringLiteral("text"), kPostTextMaxChars), freshPoll});
  rules.document(kPost + QStringLiteral("/locked/{key}"))
      .allow({Op::get}, rule::always())
      .allow({Op::list}, rule::storedDocumentFieldIsUid(kPost, QStringLiteral("authorUid")))
      .allow({Op::create, Op::update}, rule::allOf({rule::notAnonymous(), author, shape}))
      .allow({Op::remove}, rule::documentFieldIsUid(kPost, QStringLiteral("authorUid"), Moment::stored))
      .limitMisses({.misses = 10, .windowMs = 60000});
}

// Posts are public. Only the author's account writes, edits or deletes one (dated by the store,
// under a name of bounded size), and the author's edits leave the counters alone. A like moves the count together with
// the liker's mark; a comment moves it together with the comment the post names as its latest (added or removed); a
// vote moves the voted option's count and the poll's total by one, together with the voter's record that names the
// option, and no other count.
void addPostRules(CloudRuleSet &rules) {
  const QStringList authorship{QStringLiteral("authorUid"),     QStringLiteral("teacherKey"),
                               QStringLiteral("teacherName"),   QStringLiteral("createdAt"),
                               QStringLiteral("likes"),         QStringLiteral("commentsCount"),
                               QStringLiteral("lastCommentId"), QStringLiteral("lastRemovedCommentId"),
                               QStringLiteral("lastPollVoter")};
  const RuleCondition author = rule::fieldIsUid(QStringLiteral("authorUid"));
  const QString comment = kPost + QStringLiteral("/comments/{field:lastCommentId}");
  const QString removedComment = kPost + QStringLiteral("/comments/{field:lastRemovedCommentId}");
  const QString vote = kPost + QStringLiteral("/poll_votes/{field:lastPollVoter}");
  // A poll is written with no votes; its author may replace it with a fresh one (no votes)
  // but moves no count of its own.
  // Its texts are bounded like the post's own.
  const RuleCondition freshPoll =
      rule::allOf({rule::itemCountsAreZero(QStringLiteral("poll"), QStringLiteral("options"), QStringLiteral("votes"),
                                           QStringLiteral("totalVotes"), kPollMostOptions),
                   rule::mapTextAtMost(QStringLiteral("poll"), QStringLiteral("question"), kPollQuestionMaxChars),
                   rule::itemTextsAtMost(QStringLiteral("poll"), QStringLiteral("options"), QStringLiteral("text"),
                                         kPollOptionMaxChars, kPollMostOptions)});
  const QString text = QStringLiteral("text");
  addLockedPartRules(rules, freshPoll);
  rules.document(kPost)
      .allow(rule_ops::read, rule::always())
      .allow(
          {Op::create},
          rule::allOf({rule::notAnonymous(), author, keyNotClaimedByAnother(),
                       isTheWritersPicture(QStringLiteral("teacherPhoto")), rule::textAtMost(text, kPostTextMaxChars),
                       rule::textAtMost(QStringLiteral("teacherName"), kDisplayNameMaxChars),
                       rule::fieldIsRequestTime(QStringLiteral("createdAt")),
                       rule::fieldEquals(QStringLiteral("likes"), Json(0)),
                       rule::fieldEquals(QStringLiteral("commentsCount"), Json(0)), freshPoll,
                       rule::fieldsAbsent({QStringLiteral("lastCommentId"), QStringLiteral("lastRemovedCommentId"),
                                           QStringLiteral("lastPollVoter")})}))
      .allow({Op::update},
             rule::allOf(
                 {author, rule::fieldsUnchanged(authorship), rule::textKeptOrAtMost(text, kPostTextMaxChars),
                  rule::anyOf({rule::fieldsUnchanged({QStringLiteral("teacherPhoto")}),
                               isTheWritersPicture(QStringLiteral("teacherPhoto"))}),
                  rule::anyOf({rule::fieldsUnchanged({QStringLiteral("poll")}), freshPoll, pollMovesWithItsCode()})}))
      .allow({Op::update}, countedByMark(QStringLiteral("likes"), kPost + QStringLiteral("/likes/{request.auth.uid}")))
      .allow({Op::update},
             rule::allOf({rule::isNot(rule::fieldsUnchanged({QStringLiteral("lastCommentId")})),
                          rule::onlyFieldsChange({QStringLiteral("commentsCount"), QStringLiteral("lastCommentId")}),
                          rule::fieldMovesBy(QStringLiteral("commentsCount"), 1), createdWithThis(comment)}))
      .allow({Op::update},
             rule::allOf(
                 {rule::isNot(rule::fieldsUnchanged({QStringLiteral("lastRemovedCommentId")})),
                  rule::onlyFieldsChange({QStringLiteral("commentsCount"), QStringLiteral("lastRemovedCommentId")}),
                  rule::fieldMovesBy(QStringLiteral("commentsCount"), -1),
                  rule::numberInRange(QStringLiteral("commentsCount"), 0, Q_INT64_C(1) << 53, rule::Absent::refused),
                  removedWithThis(removedComment)}))
      .allow({Op::update},
             rule::allOf({rule::isNot(rule::fieldsUnchanged({QStringLiteral("lastPollVoter")})),
                          rule::onlyFieldsChange({QStringLiteral("poll"), QStringLiteral("lastPollVoter")}),
                          createdWithThis(vote),
                          rule::itemCountMovesByOne(QStringLiteral("poll"), QStringLiteral("options"),
                                                    QStringLiteral("votes"), QStringLiteral("totalVotes"), vote,
                                                    QStringLiteral("option"), kPollMostOptions)}))
      .allow({Op::remove}, author);
  // Comments are written in the writer's own account (or by nobody signed in), with texts and
  // a name of bounded size, dated by the store, and never changed. The writer removes its own; the post's author, as
  // the stored post names it, removes any comment on the post, whatever the comment says about the post. A comment
  // comes and goes with its count's step, the post naming it as the one counted, so no round of writes moves the count
  // alone or counts two comments as one; only where the count is already at zero (an older post, or a post that is
  // gone) does a comment go without one.
  const QString commentsCount = QStringLiteral("commentsCount");
  const QString commentBinding = QStringLiteral("comment");
  const RuleCondition countedOut =
      rule::anyOf({rule::allOf({rule::documentFieldMovesBy(kPost, commentsCount, -1),
                                rule::documentFieldIsBinding(kPost, QStringLiteral("lastRemovedCommentId"),
                                                             commentBinding, Moment::afterBatch)}),
                   rule::allOf({rule::documentFieldIs(kPost, commentsCount, Json(0), Json(0), Moment::stored),
                                rule::documentFieldIs(kPost, commentsCount, Json(0), Json(0), Moment::afterBatch)})});
  rules.document(kPost + QStringLiteral("/comments/{comment}"))
      .allow(rule_ops::read, rule::always())
      .allow({Op::create},
             rule::allOf({uidOrNobody(QStringLiteral("authorUid"), QStringLiteral("authorActorKey")), commentShape(),
                          shownAsItsWriter(QStringLiteral("authorName"), QStringLiteral("authorPhotoUrl"),
                                           QStringLiteral("authorNameClaimed")),
                          rule::fieldIsRequestTime(QStringLiteral("createdAt")),
                          rule::documentFieldMovesBy(kPost, commentsCount, 1),
                          rule::documentFieldIsBinding(kPost, QStringLiteral("lastCommentId"), commentBinding,
                                                       Moment::afterBatch)}))
      .allow({Op::remove},
             rule::allOf({rule::anyOf({rule::fieldIsUid(QStringLiteral("authorUid")),
                                       rule::documentFieldIsUid(kPost, QStringLiteral("authorUid"), Moment::stored)}),
                          countedOut}));
  // A liker's mark: one per account and post, made and removed only with the count's step. A like
  // counts, so it takes a verified address, as a vote does; taking one back does not.
  rules.document(kPost + QStringLiteral("/likes/{uid}"))
      .allow({Op::get}, rule::uidIs(QStringLiteral("uid")))
      .allow({Op::create}, rule::allOf({rule::verifiedAddress(), rule::uidIs(QStringLiteral("uid")),
                                        rule::onlyFieldsChange({QStringLiteral("likedAt")}),
                                        rule::documentFieldMovesBy(kPost, QStringLiteral("likes"), 1)}))
      .allow({Op::remove}, rule::allOf({rule::uidIs(QStringLiteral("uid")),
                                        rule::documentFieldMovesBy(kPost, QStringLiteral("likes"), -1)}));
  // One vote record per account of the voter's own with a verified address (a guest's anonymous
  // account costs nothing, nor does an address never confirmed, so one person could vote again
  // and again from fresh ones), created
  // once: the poll's counts move only with a new record, so a second vote of the same voter is
  // refused with its count. Only the voter reads what it voted.
  const RuleCondition votedOnce =
      rule::numberInRange(QStringLiteral("option"), 0, kPollMostOptions - 1, rule::Absent::refused);
  rules.document(kPost + QStringLiteral("/poll_votes/{voter}"))
      .allow({Op::get}, rule::uidIs(QStringLiteral("voter")))
      .allow({Op::create}, rule::allOf({rule::verifiedAddress(), votedOnce, rule::uidIs(QStringLiteral("voter")),
                                        rule::fieldIsUid(QStringLiteral("voterUid"))}));
  rules.batch(QStringLiteral("a poll vote"),
              {{kPost + QStringLiteral("/poll_votes/{voter}"), Op::create, 1}, {kPost, Op::update, 1}});
}

// A block is the blocking teacher's own document, under an id that begins with that account's
// uid (so nobody takes the id of another teacher's block): only that account writes it (never
// against itself) and only the account the stored block names removes it. A block is read by the
// teacher who made it and by the account it names (by that account's own key, or a name that
// account has claimed), which keeps away from that teacher; a list shows the caller only its own
// blocks or the blocks of its own key, so nobody lists who blocked whom.
void addModerationRules(CloudRuleSet &rules) {
  const QString blocker = QStringLiteral("teacherUid");
  // A name key ("tkey_" and a teacher's name) of a name this account has claimed is its own.
  const RuleCondition ownNameKey = rule::documentFieldIsUid(QStringLiteral("teacher_names/{field:blockedKey|tkey_}"),
                                                            QStringLiteral("uid"), Moment::afterBatch);
  const RuleCondition notSelf = rule::allOf(
      {rule::isNot(rule::fieldIsUid(QStringLiteral("blockedUid"))),
       rule::isNot(rule::fieldIsPrefixedUid(QStringLiteral("blockedKey"), QStringLiteral("uid_"))),
       rule::isNot(ownNameKey),
       rule::isNot(rule::idIsJoined(QStringLiteral("id"),
                                    {QStringLiteral("{uid}"), QStringLiteral("__uid_"), QStringLiteral("{uid}")}))});
  const RuleCondition ownBlockId = rule::idBeginsWithUid(QStringLiteral("id"), QStringLiteral("__"));
  const RuleCondition namesCaller =
      rule::anyOf({rule::fieldIsPrefixedUid(QStringLiteral("blockedKey"), QStringLiteral("uid_")),
                   rule::fieldIsUid(QStringLiteral("blockedUid"))});
  const RuleCondition namesCallersName = rule::documentFieldIsUid(
      QStringLiteral("teacher_names/{field:blockedKey|tkey_}"), QStringLiteral("uid"), Moment::stored);
  rules.document(QStringLiteral("teacher_blocks/{id}"))
      .allow({Op::get}, rule::anyOf({rule::fieldIsUid(blocker), namesCaller, namesCallersName}))
      .allow({Op::list}, rule::anyOf({rule::fieldIsUid(blocker), namesCaller}))
      .allow({Op::create},
             rule::allOf({rule::notAnonymous(), rule::fieldIsUid(blocker), ownBlockId, notSelf, blockShape()}))
      .allow({Op::update}, rule::allOf({rule::notAnonymous(), rule::fieldIsUid(blocker),
                                        rule::fieldsUnchanged({blocker}), ownBlockId, notSelf, blockShape()}))
      .allow({Op::remove}, rule::fieldIsUid(blocker));
  // A flag counts the teachers who blocked a key (its list of their uids, to which each adds
  // only itself); only a teacher holding a block of that key writes it, so the flagged account
  // (which cannot block itself, by its id or its claimed name) never changes its own, not even
  // through a block made before it claimed the name.
  const RuleCondition holdsBlock = rule::allOf(
      {rule::notAnonymous(),
       rule::isNot(rule::idIsJoined(QStringLiteral("key"), {QStringLiteral("uid_"), QStringLiteral("{uid}")})),
       rule::isNot(rule::documentFieldIsUid(QStringLiteral("teacher_names/{key|tkey_}"), QStringLiteral("uid"),
                                            Moment::afterBatch)),
       rule::documentExists(QStringLiteral("teacher_blocks/{request.auth.uid}__{key}"), Moment::stored)});
  const RuleCondition countsItself = rule::listGainsOnlyUid(QStringLiteral("blockedByTeachers"));
  // Who blocked a key, and why, is read only by a teacher who blocks it too (to see whether the
  // count calls for the reviewers), never by the flagged account.
  const RuleCondition blocksToo =
      rule::allOf({rule::notAnonymous(),
                   rule::documentExists(QStringLiteral("teacher_blocks/{request.auth.uid}__{key}"), Moment::stored)});
  // The flag is marked as sent to the reviewers once, when enough teachers have blocked the key,
  // and never unmarked, so no holder of a block sends it early or over again.
  const QString escalated = QStringLiteral("escalatedToReports");
  const RuleCondition escalatesOnce =
      rule::anyOf({rule::fieldsUnchanged({escalated}),
                   rule::allOf({rule::fieldEquals(escalated, Json(true)),
                                rule::listHoldsAtLeast(QStringLiteral("blockedByTeachers"), kEscalationBlockCount)})});
  // Beside the count, a flag holds only the latest blocker's view of the key, of bounded size.
  const RuleCondition flagShape = rule::allOf(
      {rule::onlyFieldsChange({QStringLiteral("blockedKey"), QStringLiteral("targetName"), QStringLiteral("targetRole"),
                               QStringLiteral("lastReason"), QStringLiteral("blockedByTeachers"),
                               QStringLiteral("updatedAt"), escalated}),
       rule::textKeptOrAtMost(QStringLiteral("lastReason"), kReportTextMaxChars),
       rule::allOf(rule::textsKeptOrAtMost(
           {QStringLiteral("targetName"), QStringLiteral("targetRole"), QStringLiteral("updatedAt")},
           kReportShortMaxChars))});
  rules.document(QStringLiteral("moderation_flags/{key}"))
      .allow({Op::get}, blocksToo)
      .allow({Op::create, Op::update}, rule::allOf({holdsBlock, countsItself, escalatesOnce, flagShape,
                                                    rule::fieldsUnchanged({QStringLiteral("blockedKey")})}))
      .allow({Op::create}, rule::allOf({holdsBlock, countsItself, escalatesOnce, flagShape,
                                        rule::fieldIsBinding(QStringLiteral("blockedKey"), QStringLiteral("key"))}));
  // Reports go to the reviewers; no account reads or changes one.
  rules.document(QStringLiteral("reports/{id}")).allow({Op::create}, reportShape());
}

// The writer's mark of the notices it left one reader of one kind: how many in the window that
// began at "since" (the store's time), and the notice its last step went with. It moves only
// with a notice made in the same batch: by one up to the most a window holds, or back to one
// once the window is over. Only the writer reads it; nobody removes it, so a window cannot be
// restarted early.
void addNoticeMarkRules(CloudRuleSet &rules) {
  const QString count = QStringLiteral("count");
  const QString since = QStringLiteral("since");
  const QString last = QStringLiteral("lastNotice");
  const RuleCondition own =
      rule::allOf({rule::signedIn(), rule::idBeginsWithUid(QStringLiteral("mark"), QStringLiteral("__"))});
  const RuleCondition shape =
      rule::allOf({rule::keysOnly({count, since, last}), rule::textAtMost(last, kReportShortMaxChars + 40)});
  rules.document(QStringLiteral("notice_marks/{mark}"))
      .allow({Op::get}, own)
      .allow({Op::create}, rule::allOf({own, shape, rule::fieldEquals(count, Json(1)), rule::fieldIsRequestTime(since),
                                        rule::fieldHasPrefix(last, QString())}))
      .allow({Op::update},
             rule::allOf(
                 {own, shape, rule::isNot(rule::fieldsUnchanged({last})), rule::fieldHasPrefix(last, QString()),
                  rule::anyOf({rule::allOf({rule::fieldMovesBy(count, 1),
                                            rule::numberInRange(count, 1, kNoticesPerWindow, rule::Absent::refused),
                                            rule::fieldsUnchanged({since})}),
                               rule::allOf({rule::storedTimeBefore(since, kNoticeWindowSeconds),
                                            rule::fieldEquals(count, Json(1)), rule::fieldIsRequestTime(since)})})}));
}

// Interaction notifications are written by the acting account (a guest's anonymous one for a
// comment), once, and read only by their recipients (see the inbox's rules). Each tells of the
// act behind it, stored by its writer: a comment notice of its comment (under the comment's id,
// carrying its text as stored), a like notice of its writer's like of the post (the post's like
// count at most as told), a page's like notice of its writer's like of the page, a testimonial
// notice of its writer's testimonial on the page (under its id, carrying its message). The
// voices others count (likes and testimonials) take a verified address. A notice is dated by the
// store, holds no title and no sentence of the writer's: its reader words it from the kind, the
// actor's name and the text of the act. The actor's name and role are the writer's own
// profile's (its teacher profile's shown name, or its student profile's name), or left out; the
// claimed mark only beside the writer's verified claimed name. A writer leaves one reader at most
// a few notices of the comment and like kinds in a window (its notice mark moves with each), so
// no flood buries the others.
void addNotificationWriterRules(CloudRuleSet &rules) {
  const QString type = QStringLiteral("type");
  const QString actorName = QStringLiteral("actorName");
  const QString actorRole = QStringLiteral("actorRole");
  const QString claimedMark = QStringLiteral("actorNameClaimed");
  const QString text = QStringLiteral("text");
  const QString recipient = QStringLiteral("recipientUid");
  const QStringList common{type,
                           QStringLiteral("postId"),
                           QStringLiteral("teacherKey"),
                           QStringLiteral("teacherName"),
                           QStringLiteral("recipientKeys"),
                           recipient,
                           QStringLiteral("actorKey"),
                           QStringLiteral("actorUid"),
                           QStringLiteral("actorDeviceId"),
                           actorName,
                           actorRole,
                           claimedMark,
                           QStringLiteral("isRead"),
                           QStringLiteral("createdAt"),
                           QStringLiteral("updatedAt")};
  const RuleCondition unnamed =
      rule::allOf({rule::fieldsAbsent({actorName, claimedMark}),
                   rule::anyOf({rule::fieldsAbsent({actorRole}), rule::fieldEquals(actorRole, Json("student"))})});
  const RuleCondition asTeacher =
      rule::allOf({rule::notAnonymous(), rule::fieldEquals(actorRole, Json("teacher")),
                   isTheWritersShownName(actorName), claimedMarkHolds(claimedMark, actorName)});
  const RuleCondition asStudent = rule::allOf({rule::fieldEquals(actorRole, Json("student")),
                                               rule::fieldsAbsent({claimedMark}), isTheWritersStudentName(actorName)});
  std::vector<RuleCondition> writtenParts{rule::signedIn(),
                                          rule::fieldIsUid(QStringLiteral("actorUid")),
                                          rule::fieldIsPrefixedUid(QStringLiteral("actorKey"), QStringLiteral("uid_")),
                                          rule::fieldEquals(QStringLiteral("isRead"), Json(false)),
                                          rule::fieldIsRequestTime(QStringLiteral("createdAt")),
                                          rule::fieldIsRequestTime(QStringLiteral("updatedAt")),
                                          rule::anyOf({unnamed, asTeacher, asStudent})};
  // The texts no other part of the rule holds to a stored or fixed value are of bounded size,
  // like a report's.
  for (const QString &field : {QStringLiteral("postId"), QStringLiteral("teacherKey"), QStringLiteral("teacherName"),
                               QStringLiteral("actorDeviceId")})
    writtenParts.push_back(rule::textAtMost(field, kReportShortMaxChars));
  const RuleCondition written = rule::allOf(std::move(writtenParts));
  // The recipient is the account that owns what the notice is about, as stored (never a key the
  // writer picks): the post's author for a comment or a like, the claim of the page's name for
  // a like of the page and for a testimonial the writer left on that page. Beside it the list
  // may name the page's key, which gives nobody a right.
  const auto addressedTo = [&](const QString &pathTemplate, const QString &ownerField) {
    return rule::allOf(
        {rule::listNamesOnlyOwnerOf(QStringLiteral("recipientKeys"), QStringLiteral("uid_"), pathTemplate, ownerField,
                                    QStringLiteral("key_"), kReportShortMaxChars + 4),
         rule::fieldEqualsDocumentField(recipient, pathTemplate, ownerField, Moment::stored)});
  };
  const QString post = QStringLiteral("teachers_posts/{field:postId}");
  const QString page = QStringLiteral("teacher_names/{field:teacherKey}");
  const RuleCondition postsAuthor = addressedTo(post, QStringLiteral("authorUid"));
  const RuleCondition pagesOwner = addressedTo(page, QStringLiteral("uid"));
  // The writer's notice mark for this reader and kind took its step with this notice.
  const RuleCondition marked = rule::documentFieldIsBinding(
      QStringLiteral("notice_marks/{request.auth.uid}__{field:recipientUid}__{field:type}"),
      QStringLiteral("lastNotice"), QStringLiteral("id"), Moment::afterBatch);
  const QString commentId = QStringLiteral("commentId");
  const QString comment = QStringLiteral("teachers_posts/{field:postId}/comments/{field:commentId}");
  const RuleCondition commented = rule::allOf(
      {rule::fieldEquals(type, Json("comment")), rule::keysOnly(common + QStringList{commentId, text}),
       rule::idIsJoined(QStringLiteral("id"), {QStringLiteral("comment_"), QStringLiteral("{field:commentId}")}),
       rule::documentFieldIsUid(comment, QStringLiteral("authorUid"), Moment::afterBatch),
       rule::fieldEqualsDocumentField(text, comment, QStringLiteral("text"), Moment::afterBatch)});
  const QString testimonial = QStringLiteral("teachers_testimonials/uid_{request.auth.uid}__{field:teacherKey}");
  const RuleCondition testified = rule::allOf(
      {rule::fieldEquals(type, Json("testimonial")), rule::keysOnly(common + QStringList{text}),
       rule::documentFieldIsUid(testimonial, QStringLiteral("authorUid"), Moment::stored),
       rule::fieldEqualsDocumentField(text, testimonial, QStringLiteral("message"), Moment::stored),
       rule::idIsJoined(QStringLiteral("id"), {QStringLiteral("testimonial_uid_"), QStringLiteral("{uid}"),
                                               QStringLiteral("__"), QStringLiteral("{field:teacherKey}")})});
  const QString likesCount = QStringLiteral("likesCount");
  const QString likerKeys = QStringLiteral("likerKeys");
  const RuleCondition likedPost = rule::allOf(
      {rule::fieldEquals(type, Json("like")), rule::keysOnly(common + QStringList{likesCount, likerKeys, text}),
       // It tells of a like its writer has made, and of no more likes than the post counts. The
       // like is counted in a commit of its own before its notice is written, so the post is read
       // as stored, as the recipient's check reads it: one read of the post, not two.
       rule::documentExists(QStringLiteral("teachers_posts/{field:postId}/likes/{request.auth.uid}"),
                            Moment::afterBatch),
       rule::numberAtMostDocumentField(likesCount, post, QStringLiteral("likes"), Moment::stored),
       rule::anyOf({rule::fieldsAbsent({text}),
                    rule::fieldEqualsDocumentField(text, post, QStringLiteral("text"), Moment::stored)}),
       rule::idIsJoined(QStringLiteral("id"), {QStringLiteral("like_"), QStringLiteral("{field:postId}"),
                                               QStringLiteral("__"), QStringLiteral("{uid}")})});
  const RuleCondition likedPage =
      rule::allOf({rule::fieldEquals(type, Json("profile_like")),
                   rule::keysOnly(common + QStringList{likesCount, likerKeys}), rule::fieldEquals(likesCount, Json(1)),
                   rule::idIsJoined(QStringLiteral("id"),
                                    {QStringLiteral("proflike_profile_"), QStringLiteral("{field:teacherKey}"),
                                     QStringLiteral("__"), QStringLiteral("{uid}")}),
                   // It tells of its writer's like of the page, as the page's counter marks it.
                   rule::documentFieldIs(QStringLiteral("teacher_stats/{field:teacherKey}/fans/{request.auth.uid}"),
                                         QStringLiteral("likes"), Json(true), Json(false), Moment::afterBatch)});
  // Each part below once for all the kinds it holds for: who reads the notice, the verified
  // address of the counted voices, the mark of the kinds a writer may repeat, a like's figures.
  const auto ofType = [&](std::initializer_list<const char *> types) {
    std::vector<RuleCondition> any;
    for (const char *t : types) any.push_back(rule::fieldEquals(type, Json(t)));
    return rule::anyOf(std::move(any));
  };
  const RuleCondition kinds = rule::allOf(
      {rule::anyOf({rule::allOf({ofType({"comment", "like"}), postsAuthor}),
                    rule::allOf({ofType({"testimonial", "profile_like"}), pagesOwner})}),
       rule::anyOf({ofType({"comment"}), rule::verifiedAddress()}),
       rule::anyOf({ofType({"testimonial", "profile_like"}), marked}),
       rule::anyOf({ofType({"comment", "testimonial"}),
                    rule::allOf({// The one liker, by key; its name is the actor's.
                                 rule::textItemsFit(likerKeys, rule::ItemsOf::list, 1, kReportShortMaxChars),
                                 rule::numberInRange(likesCount, 1, Q_INT64_C(1) << 53, rule::Absent::refused)})}),
       rule::anyOf({commented, testified, likedPost, likedPage})});
  rules.document(QStringLiteral("teacher_notifications/{id}")).allow({Op::create}, rule::allOf({written, kinds}));
  const QString notice = QStringLiteral("teacher_notifications/{id}");
  rules.batch(QStringLiteral("a notice with its mark"),
              {{notice, Op::create, 1}, {QStringLiteral("notice_marks/{mark}"), Op::update, 1, true}});
  addNoticeMarkRules(rules);
}
}  // namespace

void addCommunityAccessRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  addPostRules(rules);
  addModerationRules(rules);
  addNotificationWriterRules(rules);
  const QString locked = kPost + QStringLiteral("/locked/{key}");
  rules.batch(QStringLiteral("a post with a code"), {{kPost, Op::create, 1}, {locked, Op::create, 1}});
  rules.batch(QStringLiteral("a post's edit"),
              {{kPost, Op::update, 1}, {locked, Op::update, 1, true}, {locked, Op::remove, 1}});
  rules.batch(QStringLiteral("a post's removal with its locked parts"),
              {{kPost, Op::remove, 1}, {locked, Op::remove, 2}});
  rules.batch(QStringLiteral("a like"),
              {{kPost + QStringLiteral("/likes/{uid}"), Op::create, 1}, {kPost, Op::update, 1}});
  rules.batch(QStringLiteral("a like taken back"),
              {{kPost + QStringLiteral("/likes/{uid}"), Op::remove, 1}, {kPost, Op::update, 1}});
  rules.batch(QStringLiteral("a comment"),
              {{kPost + QStringLiteral("/comments/{comment}"), Op::create, 1}, {kPost, Op::update, 1}});
  rules.batch(QStringLiteral("a comment's removal"),
              {{kPost + QStringLiteral("/comments/{comment}"), Op::remove, 1}, {kPost, Op::update, 1}});
  // The feed, a post's comments and the blocks are live lists: each write into them moves a mark.
  rules.changeMarked(QStringLiteral("teachers_posts"));
  rules.changeMarked(kPost + QStringLiteral("/comments"));
  rules.changeMarked(QStringLiteral("teacher_blocks"));
}
