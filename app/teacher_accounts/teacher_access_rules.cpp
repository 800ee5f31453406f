#include "teacher_accounts/teacher_access_rules.h"

#include <tuple>

#include "platform/cloud/cloud_rule_set.h"
#include "teacher_accounts/platform_admin.h"
#include "teacher_accounts/shown_name_policy.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_accounts/teacher_images.h"
#include "teacher_accounts/teacher_name_claims.h"
#include "teacher_accounts/teacher_review_figures.h"
#include "teacher_accounts/teacher_submission_service.h"

const QStringList &teacherGrantedFields() {
  static const QStringList fields = {QStringLiteral("isVerified"), QStringLiteral("claimedTeacherName"),
                                     QStringLiteral("isPlatformAdmin")};
  return fields;
}

const QStringList &teacherOwnerUnwritableFields() {
  static const QStringList fields =
      teacherGrantedFields() + QStringList{QString::fromLatin1(teacher_review_figures::countField),
                                           QString::fromLatin1(teacher_review_figures::starsField),
                                           QString::fromLatin1(teacher_review_figures::lastReviewField)};
  return fields;
}

namespace {
const QString kWritersProfile = QStringLiteral("teachers/{request.auth.uid}");
}  // namespace

RuleCondition isTheWritersShownName(const QString &field) {
  const QString claimed = QStringLiteral("claimedTeacherName");
  // The profile has no claimed name: missing, null or empty.
  const RuleCondition noClaim =
      rule::anyOf({rule::documentFieldIs(kWritersProfile, claimed, Json(""), Json(""), rule::Moment::stored),
                   rule::documentFieldIs(kWritersProfile, claimed, Json(), Json(""), rule::Moment::stored)});
  return rule::anyOf(
      {rule::allOf({rule::isNot(rule::fieldEquals(field, Json(""))),
                    rule::fieldEqualsDocumentField(field, kWritersProfile, claimed, rule::Moment::stored)}),
       rule::allOf({noClaim, rule::fieldEqualsDocumentField(field, kWritersProfile, QStringLiteral("displayName"),
                                                            rule::Moment::stored)})});
}

RuleCondition isTheWritersPicture(const QString &field) {
  return rule::anyOf(
      {rule::fieldsAbsent({field}), rule::fieldEquals(field, Json()),
       rule::fieldEqualsDocumentField(field, kWritersProfile, QStringLiteral("photoUrl"), rule::Moment::stored)});
}

RuleCondition claimedMarkHolds(const QString &markField, const QString &nameField) {
  return rule::anyOf(
      {rule::fieldsAbsent({markField}), rule::fieldEquals(markField, Json(false)),
       rule::allOf({rule::fieldEquals(markField, Json(true)), rule::isNot(rule::fieldEquals(nameField, Json(""))),
                    rule::fieldEqualsDocumentField(nameField, kWritersProfile, QStringLiteral("claimedTeacherName"),
                                                   rule::Moment::stored),
                    rule::documentFieldIs(kWritersProfile, QStringLiteral("isVerified"), Json(true), Json(false),
                                          rule::Moment::stored)})});
}

const QStringList &unnamedWriterNames() {
  static const QStringList names = {QStringLiteral(u"طالب مجتهد"), QStringLiteral(u"طالب متفوق"),
                                    QStringLiteral(u"طالب بالمكتبة"), QStringLiteral(u"طالب"),
                                    QStringLiteral(u"ولي أمر")};
  return names;
}

RuleCondition isTheWritersStudentName(const QString &field) {
  return rule::fieldEqualsDocumentField(field, QStringLiteral("students/{request.auth.uid}"),
                                        QStringLiteral("displayName"), rule::Moment::stored);
}

RuleCondition shownAsItsWriter(const QString &nameField, const QString &pictureField, const QString &markField) {
  const RuleCondition noPicture =
      pictureField.isEmpty()
          ? rule::always()
          : rule::anyOf({rule::fieldsAbsent({pictureField}), rule::fieldEquals(pictureField, Json())});
  const RuleCondition ownPicture = pictureField.isEmpty() ? rule::always() : isTheWritersPicture(pictureField);
  const RuleCondition mark = markField.isEmpty() ? rule::always() : claimedMarkHolds(markField, nameField);
  const RuleCondition noMark = markField.isEmpty() ? rule::always() : rule::fieldsAbsent({markField});
  std::vector<RuleCondition> names{rule::fieldsAbsent({nameField}), rule::fieldEquals(nameField, Json()),
                                   isTheWritersStudentName(nameField)};
  for (const QString &name : unnamedWriterNames())
    names.push_back(rule::fieldEquals(nameField, Json(json::toStd(name))));
  return rule::anyOf({rule::allOf({rule::isNot(rule::fieldEquals(QStringLiteral("role"), Json("teacher"))), noPicture,
                                   noMark, rule::anyOf(std::move(names))}),
                      rule::allOf({rule::notAnonymous(), isTheWritersShownName(nameField), ownPicture, mark})});
}

namespace {

using Op = RuleRequest::Operation;

constexpr qint64 kTeacherPictureMaxBytes = 5LL * 1024 * 1024;
// A profile's app slug is one its account has claimed (in the same batch or earlier), so no
// profile carries another teacher's slug.
RuleCondition slugIsClaimed() {
  return rule::anyOf({rule::fieldsUnchanged({QStringLiteral("appSlug")}),
                      rule::documentFieldIsUid(QStringLiteral("teacher_slugs/{field:appSlug}"), QStringLiteral("uid"),
                                               rule::Moment::afterBatch)});
}

// The account's own, signed up with an e-mail or Google: a guest's anonymous account has no
// profile, name, slug, claim, follow, upload or submission.
RuleCondition signedUpOwner() { return rule::allOf({rule::notAnonymous(), rule::uidIs(QStringLiteral("uid"))}); }

// The public texts of a profile are of bounded size, so no reader's page is held up by one; a
// text stored longer before the bound stays until its owner changes it.
RuleCondition profileTextsFit() {
  std::vector<RuleCondition> parts{rule::textKeptOrAtMost(QStringLiteral("displayName"), kDisplayNameMaxChars),
                                   rule::textKeptOrAtMost(QStringLiteral("bio"), kTeacherBioMaxChars)};
  for (RuleCondition &line : rule::textsKeptOrAtMost(
           {QStringLiteral("teachingLocations"), QStringLiteral("governorate"), QStringLiteral("schoolName"),
            QStringLiteral("examHeaderNameEn"), QStringLiteral("whatsapp"), QStringLiteral("telegram"),
            QStringLiteral("facebook"), QStringLiteral("youtube")},
           kProfileLineMaxChars)) {
    parts.push_back(std::move(line));
  }
  return rule::allOf(std::move(parts));
}

// The figures an older version's device recounted into its own profile, which nothing reads
// any more, stay on the stars' scale. A figure stored before the bound stays until its owner
// writes it again.
RuleCondition ratingFiguresFit() {
  const QString average = QStringLiteral("ratingAvg");
  const QString count = QStringLiteral("ratingCount");
  return rule::allOf(
      {rule::anyOf({rule::fieldsUnchanged({average}), rule::numberInRange(average, 0, 5, rule::Absent::allowed)}),
       rule::anyOf({rule::fieldsUnchanged({count}),
                    rule::numberInRange(count, 0, Q_INT64_C(1) << 53, rule::Absent::allowed)})});
}

// The review figures move only with a review: any account whose batch makes a review of this
// teacher (see the booking area's reviews) moves the count by one and the sum by that review's
// stars, naming the review, and changes nothing else.
RuleCondition countsItsReview() {
  using teacher_review_figures::countField;
  using teacher_review_figures::lastReviewField;
  using teacher_review_figures::starsField;
  const QString review =
      QStringLiteral("teachers/{uid}/reviews/{field:") + QString::fromLatin1(lastReviewField) + QLatin1Char('}');
  return rule::allOf(
      {rule::signedIn(),
       rule::onlyFieldsChange(
           {QString::fromLatin1(countField), QString::fromLatin1(starsField), QString::fromLatin1(lastReviewField)}),
       rule::fieldMovesBy(QString::fromLatin1(countField), 1), rule::documentExists(review, rule::Moment::afterBatch),
       rule::isNot(rule::documentExists(review, rule::Moment::stored)),
       rule::fieldMovesByDocumentField(QString::fromLatin1(starsField), review, QStringLiteral("rating"))});
}

void addProfileRules(CloudRuleSet &rules) {
  const QStringList &granted = teacherOwnerUnwritableFields();
  const RuleCondition owner = signedUpOwner();
  // Profiles are public: the teachers' pages, the directory and the app-slug check read them.
  // What only the teacher sees (e-mail, phone) lives in the owner's private document.
  // Its display name is one no other account holds and that speaks not as the platform (a name
  // stored before this stays until it is changed). The app has the store date it when it is made
  // (a profile without that date never proves it came first), and it keeps that date, which says
  // which of two profiles carried an app slug first.
  const QString displayName = QStringLiteral("displayName");
  const QString createdAt = QStringLiteral("createdAt");
  rules.document(QStringLiteral("teachers/{uid}"))
      .allow(rule_ops::read, rule::always())
      .allow({Op::create},
             rule::allOf({owner, rule::fieldsAbsent(granted), slugIsClaimed(), profileTextsFit(), ratingFiguresFit(),
                          shown_name_policy::isAFreeName(displayName),
                          rule::anyOf({rule::fieldsAbsent({createdAt}), rule::fieldIsRequestTime(createdAt)})}))
      .allow({Op::update},
             rule::anyOf({rule::allOf({owner, rule::fieldsUnchanged(granted), slugIsClaimed(), profileTextsFit(),
                                       ratingFiguresFit(), shown_name_policy::keptOrAFreeName(displayName),
                                       rule::fieldsUnchanged({createdAt})}),
                          countsItsReview()}))
      .allow({Op::remove}, owner);
  rules.document(QStringLiteral("teachers/{uid}/private/{doc}")).allow(rule_ops::all, owner);
}

// Names (as teacher keys) and app slugs that lead to an account: each is claimed once, by the
// account it names, and only that account gives it up. Anyone reads a claim to find its owner.
// The name a claim spells is the one its owner's posts carry, so it is a shown name of bounded
// size, and the claim is dated by the store (a new slug's claim must be).
// A slug is claimed only by the account whose profile carries it once the batch has committed
// (the save that stores it, or the device's claim of a slug stored before claims).
void addNameClaimRules(CloudRuleSet &rules) {
  const RuleCondition mine = rule::fieldIsUid(QStringLiteral("uid"));
  const QString slug = QStringLiteral("slug");
  const QString profile = QStringLiteral("teachers/{request.auth.uid}");
  const RuleCondition carried =
      rule::documentFieldIsBinding(profile, QStringLiteral("appSlug"), slug, rule::Moment::afterBatch);
  // A name's claim spells a name others read (the posts under its key carry it): one that
  // speaks not as the platform and whose own form leads to no other account's claim. A slug's
  // claim is given up only together with the slug in its owner's profile, so no profile keeps a
  // slug it no longer holds and takes it back later from whoever claims it next.
  const RuleCondition slugLeavesProfile =
      rule::isNot(rule::documentFieldIsBinding(profile, QStringLiteral("appSlug"), slug, rule::Moment::afterBatch));
  std::vector<CloudAccessRule *> claims;
  for (const auto &[pattern, carries, givenUp] : std::vector<std::tuple<QString, RuleCondition, RuleCondition>>{
           {QStringLiteral("teacher_names/{key}"), shown_name_policy::isAFreeName(QStringLiteral("name")),
            rule::always()},
           {QStringLiteral("teacher_slugs/{slug}"),
            rule::allOf({carried, rule::fieldIsRequestTime(QStringLiteral("claimedAt"))}), slugLeavesProfile}}) {
    claims.push_back(
        &rules.document(pattern)
             .allow({Op::get}, rule::always())
             .allow({Op::create}, rule::allOf({rule::notAnonymous(), mine, carries,
                                               rule::onlyFieldsChange({QStringLiteral("uid"), QStringLiteral("name"),
                                                                       QStringLiteral("claimedAt")}),
                                               rule::textAtMost(QStringLiteral("name"), kDisplayNameMaxChars),
                                               rule::storeTimeOrKept(QStringLiteral("claimedAt"))}))
             .allow({Op::remove}, rule::allOf({mine, givenUp})));
  }
  // A slug that a profile carried from before slugs were claimed can be claimed since by another
  // account, whose own profile takes it in the same batch: no rule can tell it from a new slug,
  // as nothing lists the profiles that carry one. Its first carrier takes the claim back: an
  // account whose profile, as stored before the batch, carries the slug while another account
  // holds the claim, and was made before that claim (a profile takes a slug only with its claim
  // and gives it up only with it, and the store dates both, so such a profile carried it before
  // anybody claimed it). A claim the store did not date is none the app made (its claims are
  // dated, and a new one must be): any carrier comes before it. Once only: the claim is then
  // marked, and the look-up follows a marked claim.
  const QString path = QStringLiteral("teacher_slugs/{slug}");
  const QString marker = QString::fromLatin1(teacher_name_claims::slugTakenBackField);
  claims.back()->allow(
      {Op::update},
      rule::allOf(
          {rule::notAnonymous(), mine,
           rule::documentFieldIsBinding(profile, QStringLiteral("appSlug"), slug, rule::Moment::stored),
           rule::isNot(rule::storedDocumentFieldIsUid(path, QStringLiteral("uid"))),
           rule::anyOf({rule::storedFieldsAbsent({QStringLiteral("claimedAt")}),
                        rule::documentTimeBefore(profile, QStringLiteral("createdAt"), QStringLiteral("claimedAt"))}),
           rule::storedDocumentFieldEquals(path, marker, Json(false), Json(false)),
           rule::fieldEquals(marker, Json(true)),
           rule::keysOnly({QStringLiteral("uid"), QStringLiteral("claimedAt"), marker}),
           rule::fieldIsRequestTime(QStringLiteral("claimedAt"))}));
  rules.batch(QStringLiteral("an app slug's save"), {{path, Op::create, 1},
                                                     {path, Op::update, 1},
                                                     {path, Op::remove, 1},
                                                     {QStringLiteral("teachers/{uid}"), Op::update, 1, true}});
}

// A claim is a request: its owner files it as pending and reads it back, and the platform's
// administrators read it to review it; no account approves a claim, its own or another's.
void addClaimRules(CloudRuleSet &rules) {
  rules.document(QStringLiteral("teacher_claims/{uid}"))
      .allow({Op::get}, rule::anyOf({rule::uidIs(QStringLiteral("uid")), platform_admin::isSignedInAdministrator()}))
      .allow({Op::list}, platform_admin::isSignedInAdministrator())
      .allow({Op::create, Op::update}, rule::allOf({signedUpOwner(), rule::fieldIsUid(QStringLiteral("uid")),
                                                    rule::fieldEquals(QStringLiteral("status"), Json("pending"))}));
}

// The counters are public numbers. Each moves by one only together with the account's own
// mark in "fans/{uid}" flipping the same way in the same transaction ("followers": true is a
// follow), never below zero; a mark flips only with its counter. Marks are never removed, so
// an account counts once.
RuleCondition countedByFan(const QString &counter) {
  using rule::Moment;
  const QString fan = QStringLiteral("teacher_stats/{key}/fans/{request.auth.uid}");
  return rule::anyOf(
      {rule::fieldMovesBy(counter, 0),
       rule::allOf({rule::fieldMovesBy(counter, 1),
                    rule::documentFieldIs(fan, counter, Json(false), Json(false), Moment::stored),
                    rule::documentFieldIs(fan, counter, Json(true), Json(false), Moment::afterBatch)}),
       rule::allOf({rule::fieldMovesBy(counter, -1),
                    rule::numberInRange(counter, 0, Q_INT64_C(1) << 53, rule::Absent::refused),
                    rule::documentFieldIs(fan, counter, Json(true), Json(false), Moment::stored),
                    rule::documentFieldIs(fan, counter, Json(false), Json(false), Moment::afterBatch)})});
}

RuleCondition fanFlipsWithCounter(const QString &counter) {
  const QString stats = QStringLiteral("teacher_stats/{key}");
  return rule::anyOf(
      {rule::fieldsUnchanged({counter}),
       rule::allOf({rule::fieldEquals(counter, Json(true)), rule::documentFieldMovesBy(stats, counter, 1)}),
       rule::allOf({rule::fieldEquals(counter, Json(false)), rule::documentFieldMovesBy(stats, counter, -1)})});
}

void addCounterRules(CloudRuleSet &rules) {
  const QString followers = QStringLiteral("followers");
  const QString likes = QStringLiteral("likes");
  rules.document(QStringLiteral("teacher_stats/{key}"))
      .allow(rule_ops::read, rule::always())
      .allow({Op::create, Op::update},
             // The counts alone change: a name beside them (written by older versions) stays as
             // stored, as no writer's name is the teacher's to trust and nothing reads it.
             rule::allOf({rule::notAnonymous(), rule::onlyFieldsChange({followers, likes, QStringLiteral("updatedAt")}),
                          rule::storeTimeOrKept(QStringLiteral("updatedAt")), countedByFan(followers),
                          countedByFan(likes)}));
  rules.batch(QStringLiteral("a follow or a like of a teacher"),
              {{QStringLiteral("teacher_stats/{key}"), Op::update, 1, true},
               {QStringLiteral("teacher_stats/{key}/fans/{uid}"), Op::update, 1, true}});
  // A follow and a like count, so a mark turns to true only from a verified address; taking
  // one back needs none.
  const auto staysOff = [](const QString &counter) {
    return rule::anyOf({rule::fieldsUnchanged({counter}), rule::isNot(rule::fieldEquals(counter, Json(true)))});
  };
  rules.document(QStringLiteral("teacher_stats/{key}/fans/{uid}"))
      .allow({Op::get}, rule::uidIs(QStringLiteral("uid")))
      .allow(
          {Op::create, Op::update},
          rule::allOf({signedUpOwner(), rule::onlyFieldsChange({followers, likes}), fanFlipsWithCounter(followers),
                       fanFlipsWithCounter(likes),
                       rule::anyOf({rule::verifiedAddress(), rule::allOf({staysOff(followers), staysOff(likes)})})}));
}

// A submission is filed pending by a signed-in teacher in the teacher's own name and read
// back by that teacher and by the platform's administrators, who review it; reviewers set the
// outcome outside the app.
void addSubmissionRules(CloudRuleSet &rules) {
  // The teacher's material is a live list: each write into it moves a mark.
  rules.changeMarked(QStringLiteral("submissions"));
  const RuleCondition mine = rule::fieldIsUid(QStringLiteral("uid"));
  const RuleCondition admin = platform_admin::isSignedInAdministrator();
  rules.document(QStringLiteral("submissions/{id}"))
      .allow(rule_ops::read, rule::anyOf({mine, admin}))
      .allow({Op::create},
             rule::allOf({rule::notAnonymous(), mine, rule::fieldEquals(QStringLiteral("status"), Json("pending")),
                          rule::fieldEquals(QStringLiteral("rejection_reason"), Json()),
                          rule::fieldEquals(QStringLiteral("published_drive_url"), Json())}));
  // The file waits for review in the uploader's own folder: only that account stores it (a
  // PDF of bounded size under a name that ends as a PDF's, never replaced); it and the
  // administrators read it.
  const RuleCondition owner = rule::uidIs(QStringLiteral("uid"));
  const QString pdf = QStringLiteral("application/pdf");
  rules.file(QStringLiteral("pending_submissions/{uid}/{name}"))
      .allow({Op::create},
             rule::allOf({signedUpOwner(), rule::fieldEquals(QStringLiteral("contentType"), Json(json::toStd(pdf))),
                          rule::bindingMatches(QStringLiteral("name"), teacher_images::storedNamePattern(
                                                                           pdf, QStringLiteral("sub_[0-9_]{1,30}_"))),
                          rule::numberInRange(QStringLiteral("size"), 1, TeacherSubmissionService::kStoredFileMaxBytes,
                                              rule::Absent::allowed)}))
      .allow({Op::get}, rule::anyOf({owner, admin}));
}

// Teachers' photos and covers are shown to everyone, wherever an older version stored them; only
// the owner stores them, as pictures of bounded size, each in its kind's folder under a name that
// ends as its declared type's (the bytes themselves only this machine's store reads). The names
// are checked one segment at a time, as the online rules read a segment's id as text.
void addImageRules(CloudRuleSet &rules) {
  const RuleCondition owner = rule::uidIs(QStringLiteral("uid"));
  std::vector<RuleCondition> pictureTypes;
  for (const char *type : {"image/jpeg", "image/png", "image/gif", "image/webp"}) {
    pictureTypes.push_back(
        rule::allOf({rule::fieldEquals(QStringLiteral("contentType"), Json(type)),
                     rule::bindingMatches(QStringLiteral("file"),
                                          teacher_images::storedNamePattern(QString::fromLatin1(type),
                                                                            QStringLiteral("[0-9]{1,16}_")))}));
  }
  const RuleCondition picture =
      rule::allOf({signedUpOwner(), rule::bindingMatches(QStringLiteral("kind"), QStringLiteral("[a-z_]{1,20}")),
                   rule::anyOf(pictureTypes),
                   rule::numberInRange(QStringLiteral("size"), 1, kTeacherPictureMaxBytes, rule::Absent::allowed)});
  rules.file(QStringLiteral("teachers/{uid}/{rest=**}")).allow({Op::get}, rule::always()).allow({Op::remove}, owner);
  rules.file(QStringLiteral("teachers/{uid}/{kind}/{file}")).allow({Op::create, Op::update}, picture);
}

}  // namespace

void addTeacherAccessRules(CloudRuleSet &rules) {
  addProfileRules(rules);
  addNameClaimRules(rules);
  addClaimRules(rules);
  addCounterRules(rules);
  addSubmissionRules(rules);
  addImageRules(rules);
  platform_admin::addAccessRules(rules);
}
