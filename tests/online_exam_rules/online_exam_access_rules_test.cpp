// The online exams' access rules against a hostile client, through the public cloud API on every
// backend: the owner, a student who has submitted, another account that has not, a guest's
// anonymous account and a signed-out client try what each must not do, and the owner's,
// students' and guests' own paths still pass. A score a device wrote never reaches what the
// teacher relies on.
#include <gtest/gtest.h>

#include <QObject>
#include <algorithm>
#include <functional>

#include "community/community_post.h"
#include "community/post_store.h"
#include "online_exams/online_exam_class_figures.h"
#include "online_exams/online_exam_passcode.h"
#include "online_exams/online_exam_service.h"
#include "online_exams/online_exam_test.h"
#include "platform/cloud/documents.h"
#include "platform/cloud/write_batch.h"
#include "platform/core/clock.h"
#include "platform/core/json.h"
#include "platform/core/user_facing_error.h"
#include "support/cloud_backends.h"
#include "teacher_accounts/teacher_profile.h"
#include "support/cloud_seed.h"
#include "support/waits.h"

namespace {

class OnlineExamAccessRulesTest : public OnlineExamTest, public OnEveryCloudBackend {
 protected:
  enum class Who { owner, student, other, anonymous, nobody };

  void SetUp() override {
    OnlineExamTest::SetUp();
    useBackend();
    mona_ = signIn(QStringLiteral("mona@school.eg"));
    OnlineExamData open = examBy(mona_);
    open.questions[0].explanationAr = QStringLiteral(u"الإجابة Paris");
    exam_ = await(OnlineExamService::publishExam(open, QString()));
    OnlineExamData hidden = examBy(mona_);
    hidden.visibility = QStringLiteral("link_only");
    linkOnly_ = await(OnlineExamService::publishExam(hidden, QString()));
    // An exam stored before the key was sealed: the answers inline.
    seedDocument(QStringLiteral("online_exams/legacy"), examBy(mona_).toMap());
    aya_ = signIn(QStringLiteral("aya@school.eg"));
    await(OnlineExamService::submitAttempt({{"q1", "Paris"}}, 20, exam_, {}, {}, QStringLiteral("Aya")));
    omar_ = signIn(QStringLiteral("omar@school.eg"));
  }

  void actAs(Who who) {
    switch (who) {
      case Who::owner:
        signIn(QStringLiteral("mona@school.eg"));
        break;
      case Who::student:
        signIn(QStringLiteral("aya@school.eg"));
        break;
      case Who::other:
        signIn(QStringLiteral("omar@school.eg"));
        break;
      case Who::anonymous:
        if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
        await(Cloud::auth().signInAnonymously());
        break;
      case Who::nobody:
        if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
        break;
    }
  }

  QString examPath(const QString &rest = {}) const { return QStringLiteral("online_exams/") + exam_.id + rest; }
  DocumentReference doc(const QString &path) const { return Cloud::documents().doc(path); }

  QString mona_, aya_, omar_;
  OnlineExamData exam_, linkOnly_;
};

QCoro::Task<> read(DocumentReference ref) { co_await ref.get(); }
QCoro::Task<> list(Query query) { co_await query.get(); }

TEST_P(OnlineExamAccessRulesTest, EveryAttackIsRefused) {
  const QString ayasAttempt = examPath(QStringLiteral("/submissions/uid_") + aya_);
  const QString key = examPath(QStringLiteral("/answer_key/answers"));
  const QString post = QStringLiteral("teachers_posts/") + exam_.postDocId;
  const CollectionReference exams = Cloud::documents().collection(QStringLiteral("online_exams"));
  const CollectionReference attempts = Cloud::documents().collection(examPath(QStringLiteral("/submissions")));
  OnlineExamSubmission forged;
  forged.examId = exam_.id;
  forged.actorKey = QStringLiteral("uid_") + omar_;
  forged.studentName = QStringLiteral("Omar");
  forged.isScored = true;
  forged.score = 5;
  forged.percent = 100;
  // The same attempt as the app sends it, without a score.
  OnlineExamSubmission unscored = forged;
  unscored.isScored = false;
  OnlineExamSubmission asAya = unscored;
  asAya.actorKey = QStringLiteral("uid_") + aya_;
  OnlineExamSubmission retake = unscored;
  // The acting account's own key, and an attempt under it (a guest's anonymous account is new).
  const auto ownKey = [] { return QStringLiteral("uid_") + Cloud::auth().currentUser()->uid; };
  const auto own = [&](OnlineExamSubmission attempt) {
    attempt.actorKey = ownKey();
    return attempt;
  };
  retake.attemptTag = QStringLiteral("again");
  OnlineExamData badged = examBy(mona_);
  badged.isVerifiedTeacher = true;
  OnlineExamData longTitle = examBy(mona_);
  longTitle.title = QString(kExamTitleMaxChars + 1, QLatin1Char('t'));
  OnlineExamData longMessage = examBy(mona_);
  longMessage.description = QString(kExamDescriptionMaxChars + 1, QLatin1Char('d'));
  const Json figures{{"attemptsCount", 99}, {"topScoreName", "Me"}, {"topScorePercent", 100}};
  // Omar's own exam, shown under a name and picture: his profile shows "Omar Said" and no picture.
  seedTeacherProfile(omar_, QStringLiteral("Omar Said"));
  const auto omarsExamShownAs = [&](const QString &name, const std::optional<QString> &photo) {
    OnlineExamData shown = examBy(mona_);
    shown.teacherUid = omar_;
    shown.teacherName = name;
    shown.teacherPhoto = photo;
    return exams.doc().set(shown.toPublicMap());
  };

  const struct Attack {
    Who who;
    const char *what;
    std::function<QCoro::Task<>()> run;
  } attacks[] = {
      {Who::other, "get the answer key before submitting", [&] { return read(doc(key)); }},
      {Who::nobody, "get the answer key signed out", [&] { return read(doc(key)); }},
      {Who::other, "get another's attempt", [&] { return read(doc(ayasAttempt)); }},
      {Who::nobody, "get an attempt signed out", [&] { return read(doc(ayasAttempt)); }},
      {Who::other, "list the attempts before submitting", [&] { return list(attempts); }},
      {Who::nobody, "list the attempts signed out", [&] { return list(attempts); }},
      {Who::other, "get an exam stored with its answers inline",
       [&] { return read(doc(QStringLiteral("online_exams/legacy"))); }},
      {Who::nobody, "get an inline exam signed out", [&] { return read(doc(QStringLiteral("online_exams/legacy"))); }},
      {Who::nobody, "list every exam (link-only ones too)", [&] { return list(exams); }},
      {Who::other, "list the link-only exams",
       [&] { return list(exams.where("visibility", WhereOp::equal, "link_only")); }},
      {Who::other, "list an owner's exams, link-only ones too",
       [&] { return list(exams.where("teacherUid", WhereOp::equal, json::toStd(mona_))); }},
      {Who::student, "rewrite one's own score",
       [&] {
         return doc(ayasAttempt).update(Json{{"score", 5}, {"percent", 100}});
       }},
      {Who::student, "overwrite one's own attempt", [&] { return doc(ayasAttempt).set(asAya.toMap()); }},
      {Who::student, "remove one's own attempt", [&] { return doc(ayasAttempt).remove(); }},
      {Who::other, "file an attempt under another's id",
       [&] { return attempts.doc(QStringLiteral("uid_sara")).set(unscored.toMap()); }},
      {Who::other, "file an attempt under another's key", [&] { return attempts.doc().set(asAya.toMap()); }},
      {Who::other, "file an attempt under an automatic id", [&] { return attempts.doc().set(unscored.toMap()); }},
      {Who::other, "file one's attempt under a page-long name",
       [&] {
         OnlineExamSubmission named = unscored;
         named.studentName = QString(kDisplayNameMaxChars + 1, QLatin1Char('n'));
         return attempts.doc(forged.actorKey).set(named.toMap());
       }},
      {Who::other, "a tagged second attempt without retakes",
       [&] { return attempts.doc(forged.actorKey + QStringLiteral("__again")).set(retake.toMap()); }},
      // An attempt carries the answers and who sent them, never a score, and nothing outsized.
      {Who::other, "file one's own attempt with a score",
       [&] { return attempts.doc(forged.actorKey).set(forged.toMap()); }},
      {Who::anonymous, "file its own attempt with a score",
       [&] { return attempts.doc(ownKey()).set(own(forged).toMap()); }},
      {Who::anonymous, "file its own attempt with another field",
       [&] {
         Json fields = own(unscored).toMap();
         fields["verified"] = true;
         return attempts.doc(ownKey()).set(fields);
       }},
      {Who::anonymous, "file its own attempt under a page-long group",
       [&] {
         OnlineExamSubmission grouped = own(unscored);
         grouped.studentGroup = QString(kDisplayNameMaxChars + 1, QLatin1Char('g'));
         return attempts.doc(ownKey()).set(grouped.toMap());
       }},
      // One attempt per account without retakes, by any path.
      {Who::student, "a tagged second attempt",
       [&] {
         OnlineExamSubmission again = unscored;
         again.actorKey = QStringLiteral("uid_") + aya_;
         again.attemptTag = QStringLiteral("again");
         return attempts.doc(again.actorKey + QStringLiteral("__again")).set(again.toMap());
       }},
      {Who::student, "remove and file one's attempt again in one batch",
       [&] {
         OnlineExamSubmission again = unscored;
         again.actorKey = QStringLiteral("uid_") + aya_;
         WriteBatch batch = Cloud::documents().batch();
         batch.remove(doc(ayasAttempt)).set(doc(ayasAttempt), again.toMap());
         return batch.commit();
       }},
      {Who::student, "merge new answers into one's attempt",
       [&] {
         return doc(ayasAttempt).set(Json{{"answers", {{"q1", "Cairo"}}}}, SetOptions::withMerge());
       }},
      {Who::anonymous, "a guest's second attempt from the same account",
       [&]() -> QCoro::Task<> {
         // Named before the wait: GCC 12 cannot carry a braced list's array across a co_await.
         const QMap<QString, QString> answers{{QStringLiteral("q1"), QStringLiteral("Paris")}};
         co_await OnlineExamService::submitAttempt(answers, 20, exam_, {}, {}, QStringLiteral("Guest"));
         OnlineExamSubmission again = unscored;
         again.actorKey = QStringLiteral("uid_") + Cloud::auth().currentUser()->uid;
         again.attemptTag = QStringLiteral("again");
         co_await attempts.doc(again.actorKey + QStringLiteral("__again")).set(again.toMap());
       }},
      {Who::other, "pose as a guest while signed in",
       [&] {
         OnlineExamSubmission guest = unscored;
         guest.actorKey = QStringLiteral("dev_dev_1");
         return attempts.doc(QStringLiteral("dev_dev_1")).set(guest.toMap());
       }},
      {Who::nobody, "a guest under an account's key",
       [&] { return attempts.doc(forged.actorKey).set(unscored.toMap()); }},
      {Who::nobody, "a guest under a device key, without an account",
       [&] {
         OnlineExamSubmission guest = unscored;
         guest.actorKey = QStringLiteral("dev_dev_1");
         return attempts.doc(QStringLiteral("dev_dev_1")).set(guest.toMap());
       }},
      {Who::anonymous, "a guest's account under a device key",
       [&] {
         OnlineExamSubmission guest = unscored;
         guest.actorKey = QStringLiteral("dev_dev_1");
         return attempts.doc(QStringLiteral("dev_dev_1")).set(guest.toMap());
       }},
      {Who::anonymous, "a guest's account under another's key",
       [&] { return attempts.doc(asAya.actorKey).set(asAya.toMap()); }},
      {Who::anonymous, "get the answer key before submitting", [&] { return read(doc(key)); }},
      // Without retakes the key stays the owner's until the exam is closed: an attempt costs only
      // a fresh account, and the key it opened would let the real one submit full marks.
      {Who::student, "get the answer key of an open exam without retakes", [&] { return read(doc(key)); }},
      {Who::student, "list the attempts of an open exam without retakes", [&] { return list(attempts); }},
      {Who::anonymous, "file an empty attempt, then get the answer key",
       [&]() -> QCoro::Task<> {
         co_await OnlineExamService::submitAttempt({}, 5, exam_, {}, {}, QStringLiteral("Throwaway"));
         co_await read(doc(key));
       }},
      {Who::anonymous, "file an empty attempt, then get another's attempt",
       [&]() -> QCoro::Task<> {
         co_await OnlineExamService::submitAttempt({}, 5, exam_, {}, {}, QStringLiteral("Throwaway"));
         co_await read(doc(ayasAttempt));
       }},
      {Who::anonymous, "file an empty attempt, then list the attempts",
       [&]() -> QCoro::Task<> {
         co_await OnlineExamService::submitAttempt({}, 5, exam_, {}, {}, QStringLiteral("Throwaway"));
         co_await list(attempts);
       }},
      {Who::anonymous, "get another's attempt", [&] { return read(doc(ayasAttempt)); }},
      {Who::anonymous, "list the attempts before submitting", [&] { return list(attempts); }},
      {Who::anonymous, "get an inline exam", [&] { return read(doc(QStringLiteral("online_exams/legacy"))); }},
      {Who::anonymous, "set the exam's figures", [&] { return doc(examPath()).update(figures); }},
      {Who::anonymous, "write the answer key",
       [&] {
         return doc(key).set(Json{{"questions", Json::object()}});
       }},
      {Who::anonymous, "remove an attempt", [&] { return doc(ayasAttempt).remove(); }},
      {Who::student, "set the exam's figures", [&] { return doc(examPath()).update(figures); }},
      {Who::other, "set the exam's figures", [&] { return doc(examPath()).update(figures); }},
      {Who::nobody, "set the exam's figures", [&] { return doc(examPath()).update(figures); }},
      {Who::student, "set the feed summary's figures",
       [&] {
         return doc(post).update(Json{{"onlineExamSummary.attemptsCount", 99}});
       }},
      {Who::nobody, "set the feed summary's figures",
       [&] {
         return doc(post).update(Json{{"onlineExamSummary.topScoreName", "Me"}});
       }},
      {Who::owner, "give one's exam the verified badge",
       [&] {
         return doc(examPath()).update(Json{{"isVerifiedTeacher", true}});
       }},
      {Who::owner, "publish an exam with the verified badge", [&] { return exams.doc().set(badged.toMap()); }},
      // Every student reads an exam as its teacher's: the name and picture are the publisher's own.
      {Who::other, "publish an exam under another teacher's name",
       [&] { return omarsExamShownAs(QStringLiteral("Mona"), std::nullopt); }},
      {Who::other, "publish an exam with another's picture",
       [&] { return omarsExamShownAs(QStringLiteral("Omar Said"), QStringLiteral("https://x.eg/mona.png")); }},
      {Who::nobody, "publish an exam signed out", [&] { return exams.doc().set(examBy(mona_).toPublicMap()); }},
      {Who::owner, "rename one's exam's teacher",
       [&] {
         return doc(examPath()).update(Json{{"teacherName", "Omar Said"}});
       }},
      {Who::owner, "give one's exam another's picture",
       [&] {
         return doc(examPath()).update(Json{{"teacherPhoto", "https://x.eg/omar.png"}});
       }},
      // Outsized texts, past the builder: every student's screen shows them.
      {Who::owner, "publish an exam with a page-long title", [&] { return exams.doc().set(longTitle.toPublicMap()); }},
      {Who::owner, "publish an exam with an outsized message",
       [&] { return exams.doc().set(longMessage.toPublicMap()); }},
      {Who::owner, "retitle one's exam with a page of text",
       [&] {
         return doc(examPath()).update(Json{{"title", std::string(kExamTitleMaxChars + 1, 't')}});
       }},
      {Who::other, "write the answer key",
       [&] {
         return doc(key).set(Json{{"questions", Json::object()}});
       }},
      {Who::student, "write the answer key",
       [&] {
         return doc(key).update(Json{{"questions.q2.correctIndex", 1}});
       }},
      {Who::other, "remove an attempt", [&] { return doc(ayasAttempt).remove(); }},
      {Who::other, "take over the exam's code",
       [&] {
         return doc(QStringLiteral("online_exam_codes/") + exam_.shareCode)
             .set(Json{{"examId", "mine"}, {"teacherUid", json::toStd(omar_)}});
       }},
      {Who::other, "claim a code in the owner's name",
       [&] {
         return doc(QStringLiteral("online_exam_codes/VX-0001"))
             .set(Json{{"examId", json::toStd(exam_.id)}, {"teacherUid", json::toStd(mona_)}});
       }},
      {Who::nobody, "remove the exam's code",
       [&] { return doc(QStringLiteral("online_exam_codes/") + exam_.shareCode).remove(); }},
      {Who::other, "remove the exam's code",
       [&] { return doc(QStringLiteral("online_exam_codes/") + exam_.shareCode).remove(); }},
      {Who::anonymous, "remove the exam's code",
       [&] { return doc(QStringLiteral("online_exam_codes/") + exam_.shareCode).remove(); }},
      {Who::other, "claim a code in one's own name for the owner's exam",
       [&] {
         return doc(QStringLiteral("online_exam_codes/VX-0003"))
             .set(Json{{"examId", json::toStd(exam_.id)}, {"teacherUid", json::toStd(omar_)}});
       }},
      {Who::other, "claim a code naming no exam",
       [&] {
         return doc(QStringLiteral("online_exam_codes/VX-0004")).set(Json{{"teacherUid", json::toStd(omar_)}});
       }},
      {Who::other, "claim a code for an exam nobody stored",
       [&] {
         return doc(QStringLiteral("online_exam_codes/VX-0005"))
             .set(Json{{"examId", "notYet"}, {"teacherUid", json::toStd(omar_)}});
       }},
      // A guest's anonymous account takes part; it publishes nothing, not even in its own name.
      {Who::anonymous, "publish an exam in its own name",
       [&] {
         OnlineExamData own = examBy(Cloud::auth().currentUser()->uid);
         return exams.doc().set(own.toPublicMap());
       }},
      {Who::anonymous, "claim a code in its own name",
       [&] {
         return doc(QStringLiteral("online_exam_codes/VX-0002"))
             .set(Json{{"examId", "x"}, {"teacherUid", json::toStd(Cloud::auth().currentUser()->uid)}});
       }},
  };
  for (const Attack &attack : attacks) {
    actAs(attack.who);
    EXPECT_EQ(failureCode(attack.run()), "permission-denied") << attack.what;
  }
  EXPECT_EQ(readAsOperator(ayasAttempt).data.value("score", Json()), Json()) << "Aya's attempt as she stored it";
  EXPECT_EQ(readAsOperator(examPath()).data["attemptsCount"], 0);
  EXPECT_FALSE(readAsOperator(examPath()).data["isVerifiedTeacher"].get<bool>());
  actAs(Who::other);
  EXPECT_EQ(failureCode(omarsExamShownAs(QStringLiteral("Omar Said"), std::nullopt)), QString()) << "his own name";
}

// Share codes are short: reads of codes nobody claimed are slowed down per caller, so a sweep
// stops after a few misses while a claimed code still opens its exam before them.
TEST_P(OnlineExamAccessRulesTest, ASweepOfShareCodesIsSlowedDown) {
  actAs(Who::other);
  const auto code = [&](const QString &id) { return doc(QStringLiteral("online_exam_codes/") + id); };
  const std::optional<OnlineExamData> found = await(OnlineExamService::fetchExamByCode(exam_.shareCode));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id, exam_.id) << "a hit is no miss";
  int misses = 0;
  QString refusal;
  for (int n = 0; n < 40 && refusal.isEmpty(); ++n) {
    const QString guess = QStringLiteral("VX-%1").arg(50000 + n);
    auto outcome = runTask(capture(code(guess).get()));
    if (outcome.error) {
      refusal = outcome.error->code();
    } else {
      EXPECT_FALSE(outcome.value->exists) << guess.toStdString();
      ++misses;
    }
  }
  EXPECT_EQ(refusal, "resource-exhausted");
  EXPECT_EQ(misses, 10);
  EXPECT_EQ(failureCode(code(exam_.shareCode).get()), "resource-exhausted") << "then even a claimed code waits";
  // Another caller has misses of its own; after the minute the caller reads again.
  actAs(Who::student);
  EXPECT_TRUE(await(code(exam_.shareCode).get()).exists);
  actAs(Who::other);
  Clock::setFixedNowForTesting(Clock::now().addSecs(61));
  EXPECT_TRUE(await(code(exam_.shareCode).get()).exists);
}

// Every question's texts are bounded by the store, not only by the builder: a client that
// bypasses the app cannot publish a question that freezes every student's screen, nor an
// answer key that freezes every review.
TEST_P(OnlineExamAccessRulesTest, QuestionTextsAreBoundedByTheStore) {
  const CollectionReference exams = Cloud::documents().collection(QStringLiteral("online_exams"));
  const auto withQuestion = [&](const std::function<void(OnlineExamQuestion &)> &change) {
    OnlineExamData exam = examBy(mona_);
    change(exam.questions[1]);
    return exam;
  };
  const QString longOption(kQuestionOptionMaxChars, QLatin1Char('o'));
  OnlineExamData tooMany = examBy(mona_);
  while (tooMany.questions.size() <= kExamMostQuestions) tooMany.questions << tooMany.questions.front();
  const struct {
    const char *what;
    OnlineExamData exam;
  } outsized[] = {
      {"a page-long question",
       withQuestion([](OnlineExamQuestion &q) { q.prompt = QString(kQuestionPromptMaxChars + 1, QLatin1Char('q')); })},
      {"a page-long label", withQuestion([](OnlineExamQuestion &q) {
         q.sourceLabel = QString(kQuestionLabelMaxChars + 1, QLatin1Char('l'));
       })},
      {"too many options", withQuestion([](OnlineExamQuestion &q) {
         q.options = QStringList(kQuestionMostOptions + 1, QStringLiteral("x"));
       })},
      {"options too long together", withQuestion([&](OnlineExamQuestion &q) {
         q.options = QStringList(kQuestionMostOptions, longOption + QLatin1Char('o'));
       })},
      {"too many questions", tooMany},
  };
  actAs(Who::owner);
  for (const auto &c : outsized) {
    EXPECT_EQ(failureCode(exams.doc().set(c.exam.toPublicMap())), "permission-denied") << c.what;
    EXPECT_EQ(failureCode(doc(examPath()).update(Json{{"questions", c.exam.toPublicMap()["questions"]}})),
              "permission-denied")
        << c.what;
  }
  const QString key = examPath(QStringLiteral("/answer_key/answers"));
  const struct {
    const char *what;
    OnlineExamData exam;
  } outsizedKeys[] = {
      {"a page-long explanation", withQuestion([](OnlineExamQuestion &q) {
         q.explanationAr = QString(kQuestionExplanationMaxChars + 1, QLatin1Char('e'));
       })},
      {"a page-long answer", withQuestion([](OnlineExamQuestion &q) {
         q.correctAnswer = QString(kQuestionOptionMaxChars + 1, QLatin1Char('a'));
       })},
      {"too many accepted answers", withQuestion([](OnlineExamQuestion &q) {
         q.acceptableAnswers = QStringList(kQuestionMostOptions + 1, QStringLiteral("x"));
       })},
  };
  for (const auto &c : outsizedKeys)
    EXPECT_EQ(failureCode(doc(key).set(c.exam.answerKeyMap())), "permission-denied") << c.what;
  // Nobody else writes the questions at all.
  for (Who who : {Who::other, Who::anonymous, Who::nobody}) {
    actAs(who);
    EXPECT_EQ(failureCode(doc(examPath()).update(Json{{"questions", examBy(mona_).toPublicMap()["questions"]}})),
              "permission-denied");
  }

  // The largest exam the builder takes is published whole, and an exam stored before the
  // bounds keeps its questions through its owner's other changes.
  actAs(Who::owner);
  OnlineExamData largest = examBy(mona_);
  OnlineExamQuestion full = largest.questions.front();
  full.prompt = QString(kQuestionPromptMaxChars, QLatin1Char('q'));
  full.sourceLabel = QString(kQuestionLabelMaxChars, QLatin1Char('l'));
  full.options = QStringList(kQuestionMostOptions, longOption);
  full.correctIndex = 0;
  full.correctAnswer = longOption;
  full.acceptableAnswers = QStringList(kQuestionMostOptions, longOption);
  full.explanationAr = QString(kQuestionExplanationMaxChars, QLatin1Char('e'));
  largest.questions.clear();
  for (int i = 0; i < kExamMostQuestions; ++i) {
    full.id = QStringLiteral("q%1").arg(i + 1);
    largest.questions << full;
  }
  const OnlineExamData published = await(OnlineExamService::publishExam(largest, QString()));
  EXPECT_EQ(readAsOperator(QStringLiteral("online_exams/") + published.id).data["questions"].size(),
            size_t(kExamMostQuestions));
  seedDocument(QStringLiteral("online_exams/older"),
               withQuestion([](OnlineExamQuestion &q) { q.prompt = QString(5000, QLatin1Char('q')); })
                   .copyWith({.id = QStringLiteral("older")})
                   .toPublicMap());
  OnlineExamData older = examBy(mona_).copyWith({.id = QStringLiteral("older")});
  await(OnlineExamService::toggleExamClosed(older, true));
  EXPECT_TRUE(readAsOperator(QStringLiteral("online_exams/older")).data["isClosed"].get<bool>());
}

// A link-only exam is found by no sweep of the short codes: its own claim is under its full code
// (a secret beside the short one), an older one's short claim is refused to all but its owner,
// nobody lists the claims, and its post names nothing that opens it.
TEST_P(OnlineExamAccessRulesTest, NoSweepOfShortCodesFindsALinkOnlyExam) {
  OnlineExamData older = examBy(mona_);
  older.visibility = QStringLiteral("link_only");
  older = older.copyWith({.id = QStringLiteral("hiddenOld"), .shareCode = QStringLiteral("VX-7777")});
  seedDocument(QStringLiteral("online_exams/hiddenOld"), older.toPublicMap());
  const QString olderClaim = QStringLiteral("online_exam_codes/VX-7777");
  seedDocument(olderClaim, Json{{"examId", "hiddenOld"}, {"teacherUid", json::toStd(mona_)}});
  const QString shortPart = linkOnly_.shareCode.left(linkOnly_.shareCode.indexOf(QLatin1Char('-'), 3));
  const CollectionReference codes = Cloud::documents().collection(QStringLiteral("online_exam_codes"));
  for (Who who : {Who::other, Who::student, Who::anonymous, Who::nobody}) {
    const struct Attack {
      const char *what;
      std::function<QCoro::Task<>()> run;
    } attacks[] = {
        {"get an older link-only exam's short claim", [&] { return read(doc(olderClaim)); }},
        {"list the claims", [&] { return list(codes); }},
        {"list the claims of the link-only exam",
         [&] { return list(codes.where("examId", WhereOp::equal, json::toStd(linkOnly_.id))); }},
        {"list the owner's claims",
         [&] { return list(codes.where("teacherUid", WhereOp::equal, json::toStd(mona_))); }},
        {"list the link-only exams",
         [&] {
           return list(Cloud::documents()
                           .collection(QStringLiteral("online_exams"))
                           .where("visibility", WhereOp::equal, "link_only"));
         }},
    };
    actAs(who);
    for (const Attack &attack : attacks) EXPECT_EQ(failureCode(attack.run()), "permission-denied") << attack.what;
    // The short part of a full code is claimed by nobody, and the older short code says how the
    // exam opens instead.
    EXPECT_FALSE(await(doc(QStringLiteral("online_exam_codes/") + shortPart).get()).exists);
    EXPECT_FALSE(await(OnlineExamService::fetchExamByCode(shortPart)));
    EXPECT_TRUE(runTask(refusalSentence(OnlineExamService::fetchExamByCode(QStringLiteral("7777"))))
                    .contains(QStringLiteral(u"برابطه")));
    const QString post =
        QString::fromUtf8(json::dump(await(doc(QStringLiteral("teachers_posts/") + linkOnly_.postDocId).get()).data));
    EXPECT_FALSE(post.contains(linkOnly_.id) || post.contains(linkOnly_.shareCode.mid(shortPart.size())));
    // The full code and the link open it.
    EXPECT_EQ(await(OnlineExamService::fetchExamByCode(linkOnly_.shareCode))->id, linkOnly_.id);
    EXPECT_EQ(await(OnlineExamService::fetchExamById(linkOnly_.id))->id, linkOnly_.id);
  }
  // Its owner still opens the older one by its short code, and another teacher's search for a
  // free code passes over it.
  actAs(Who::owner);
  EXPECT_EQ(await(OnlineExamService::fetchExamByCode(QStringLiteral("VX-7777")))->id, QStringLiteral("hiddenOld"));
  actAs(Who::other);
  auto draws = std::make_shared<QList<int>>(QList<int>{6777, 1});
  OnlineExamService::setCodeDrawForTesting([draws](int) { return draws->isEmpty() ? 0 : draws->takeFirst(); });
  EXPECT_EQ(await(OnlineExamService::generateUniqueShareCode()), "VX-1001");
  OnlineExamService::setCodeDrawForTesting({});
}

// Posts of link-only exams stored before such posts stopped naming their exam: no reader shows
// the exam's id or code, nobody but the owner rewrites them, the owner's next write to the post
// (closing the exam, or editing the post) clears them, and the exam still opens by its link.
TEST_P(OnlineExamAccessRulesTest, AnOlderLinkOnlyPostNamesItsExamToNoReader) {
  OnlineExamData older = examBy(mona_);
  older.visibility = QStringLiteral("link_only");
  older = older.copyWith({.id = QStringLiteral("hiddenOld"),
                          .shareCode = QStringLiteral("VX-6666"),
                          .postDocId = QStringLiteral("oldPost")});
  seedDocument(QStringLiteral("online_exams/hiddenOld"), older.toPublicMap());
  seedDocument(QStringLiteral("online_exam_codes/VX-6666"),
               Json{{"examId", "hiddenOld"}, {"teacherUid", json::toStd(mona_)}});
  Json summary = older.toSummary().toMap();
  summary["examId"] = "hiddenOld";
  summary["shareCode"] = "VX-6666";
  const Json oldPost{{"authorUid", json::toStd(mona_)},
                     {"teacherName", "Mona"},
                     {"text", "exam"},
                     {"postType", "online_exam"},
                     {"targetAudience", "link_only"},
                     {"onlineExamId", "hiddenOld"},
                     {"onlineExamSummary", summary},
                     {"likes", 0},
                     {"commentsCount", 0}};
  seedDocument(QStringLiteral("teachers_posts/oldPost"), oldPost);
  seedDocument(QStringLiteral("teachers_posts/oldNote"), oldPost);
  // Its id or its code in any text the post holds; the post's times are numbers, which may hold
  // the code's digits by chance.
  const std::function<bool(const Json &)> namesTheExam = [&namesTheExam](const Json &stored) {
    if (stored.is_string()) {
      const QString text = json::toQ(stored.get<std::string>());
      return text.contains(QStringLiteral("hiddenOld")) || text.contains(QStringLiteral("6666"));
    }
    return stored.is_structured() && std::any_of(stored.begin(), stored.end(), namesTheExam);
  };
  for (Who who : {Who::other, Who::student, Who::anonymous, Who::nobody}) {
    actAs(who);
    const CommunityPost read = CommunityPost::fromJson(await(doc(QStringLiteral("teachers_posts/oldPost")).get()).data,
                                                       QStringLiteral("oldPost"));
    EXPECT_TRUE(read.onlineExamId.isEmpty());
    ASSERT_TRUE(read.onlineExamSummary.has_value()) << "the exam card stays, without what opens the exam";
    EXPECT_FALSE(namesTheExam(*read.onlineExamSummary));
    for (const Json &rewrite : {Json{{"onlineExamId", ""}}, Json{{"onlineExamSummary.shareCode", "VX-1234"}},
                                Json{{"onlineExamId", "other"}}}) {
      EXPECT_EQ(failureCode(doc(QStringLiteral("teachers_posts/oldPost")).update(rewrite)), "permission-denied")
          << json::dump(rewrite).constData();
    }
    EXPECT_EQ(await(OnlineExamService::fetchExamById(QStringLiteral("hiddenOld")))->id, QStringLiteral("hiddenOld"))
        << "the old link still opens it";
  }
  actAs(Who::owner);
  await(OnlineExamService::toggleExamClosed(older, true));
  const Json closed = readAsOperator(QStringLiteral("teachers_posts/oldPost")).data;
  EXPECT_FALSE(namesTheExam(closed));
  EXPECT_EQ(closed["onlineExamSummary"].value("isClosed", Json(false)), Json(true));
  const CommunityPost note =
      CommunityPost::fromJson(readAsOperator(QStringLiteral("teachers_posts/oldNote")).data, QStringLiteral("oldNote"));
  PostDraft edited = PostDraft::fromPost(note);
  edited.text = QStringLiteral("edited");
  await(post_store::edit(note, edited));
  const Json afterEdit = readAsOperator(QStringLiteral("teachers_posts/oldNote")).data;
  EXPECT_FALSE(namesTheExam(afterEdit));
  EXPECT_EQ(afterEdit["onlineExamSummary"].value("title", Json()), summary.value("title", Json()))
      << "the rest of the card stays";
  EXPECT_EQ(await(OnlineExamService::fetchExamByCode(QStringLiteral("VX-6666")))->id, QStringLiteral("hiddenOld"))
      << "its owner's short code";
}

TEST_P(OnlineExamAccessRulesTest, TheOwnersAndStudentsOwnPathsStillPass) {
  const QString key = examPath(QStringLiteral("/answer_key/answers"));
  const CollectionReference exams = Cloud::documents().collection(QStringLiteral("online_exams"));
  const CollectionReference attempts = Cloud::documents().collection(examPath(QStringLiteral("/submissions")));
  const Query publicExams =
      exams.where("visibility", WhereOp::equal, "public").where("answersSealed", WhereOp::equal, true);

  // Signed out: the exam by id or code (nothing in it gives an answer away), a link-only one by
  // its link, and the public list without the link-only one.
  actAs(Who::nobody);
  const std::optional<OnlineExamData> byId = await(OnlineExamService::fetchExamById(exam_.id));
  ASSERT_TRUE(byId);
  EXPECT_FALSE(byId->hasAnswerKey);
  for (const OnlineExamQuestion &q : byId->questions) {
    EXPECT_TRUE(q.correctAnswer.isEmpty() && q.explanationAr.isEmpty() && q.acceptableAnswers.isEmpty())
        << q.id.toStdString();
  }
  EXPECT_EQ(await(OnlineExamService::fetchExamByCode(exam_.shareCode))->id, exam_.id);
  EXPECT_EQ(await(OnlineExamService::fetchExamByCode(linkOnly_.shareCode))->id, linkOnly_.id);
  EXPECT_TRUE(await(OnlineExamService::fetchExamById(linkOnly_.id)));
  EXPECT_FALSE(await(OnlineExamService::fetchExamById(QStringLiteral("legacy")))) << "refused reads as missing";
  QStringList listed;
  for (const DocumentSnapshot &d : await(publicExams.get()).docs) listed << d.id;
  EXPECT_TRUE(listed.contains(exam_.id));
  EXPECT_FALSE(listed.contains(linkOnly_.id));

  // While the exam (without retakes) is open, the student who submitted reads her own attempt,
  // not the key nor the others' attempts.
  actAs(Who::student);
  EXPECT_FALSE(await(OnlineExamService::fetchAnswerKey(*byId)));
  EXPECT_EQ(await(attempts.where("actorKey", WhereOp::equal, json::toStd(QStringLiteral("uid_") + aya_)).get()).size(),
            1);

  // A guest takes part in an anonymous account: its attempt is filed under that account, and
  // its score waits for the exam's close like everybody's.
  actAs(Who::nobody);
  const OnlineExamSubmission guest =
      await(OnlineExamService::submitAttempt({{"q1", "Paris"}}, 20, *byId, {}, {}, QStringLiteral("Guest")));
  const std::optional<CloudUser> guestAccount = Cloud::auth().currentUser();
  ASSERT_TRUE(guestAccount && guestAccount->isAnonymous);
  EXPECT_FALSE(Cloud::auth().signedInUser()) << "a guest is still nobody signed in";
  EXPECT_EQ(guest.actorKey, QStringLiteral("uid_") + guestAccount->uid);
  EXPECT_FALSE(guest.isScored);

  // Closed, the exam takes no attempt any more: those who took part read the key (with its
  // explanations), their score and the leaderboard.
  actAs(Who::owner);
  await(OnlineExamService::toggleExamClosed(exam_, true));
  OnlineExamData closed = *byId;
  closed.isClosed = true;
  actAs(Who::student);
  const std::optional<OnlineExamData> keyed = await(OnlineExamService::fetchAnswerKey(closed));
  ASSERT_TRUE(keyed);
  EXPECT_EQ(keyed->questions, exam_.questions);
  EXPECT_EQ(await(attempts.get()).size(), 2);
  actAs(Who::other);
  EXPECT_FALSE(await(OnlineExamService::fetchAnswerKey(closed))) << "nothing submitted";
  actAs(Who::owner);
  await(OnlineExamService::toggleExamClosed(exam_, false));

  // A practice exam (retakes open, answers shown) opens its key right after one's own attempt:
  // a retake after reading it is what the teacher offers.
  OnlineExamData practiceDraft = examBy(mona_);
  practiceDraft.allowRetake = true;
  const OnlineExamData practice = await(OnlineExamService::publishExam(practiceDraft, QString()));
  actAs(Who::nobody);
  const OnlineExamData practiceAsShown = *await(OnlineExamService::fetchExamById(practice.id));
  const OnlineExamSubmission practised =
      await(OnlineExamService::submitAttempt({{"q1", "Paris"}}, 20, practiceAsShown, {}, {}, QStringLiteral("Guest")));
  EXPECT_TRUE(practised.isScored);
  EXPECT_EQ(practised.score, 2);
  EXPECT_EQ(await(Cloud::documents()
                      .collection(QStringLiteral("online_exams/") + practice.id + QStringLiteral("/submissions"))
                      .get())
                .size(),
            1);
  // With the answers hidden, retakes alone open nothing.
  practiceDraft.showAnswersAfterSubmit = false;
  actAs(Who::owner);
  const OnlineExamData hiddenAnswers = await(OnlineExamService::publishExam(practiceDraft, QString()));
  actAs(Who::nobody);
  const OnlineExamData hiddenAsShown = *await(OnlineExamService::fetchExamById(hiddenAnswers.id));
  EXPECT_FALSE(
      await(OnlineExamService::submitAttempt({{"q1", "Paris"}}, 20, hiddenAsShown, {}, {}, QStringLiteral("Guest")))
          .isScored);

  // The owner reads and runs everything of hers, the exam from before the seal included.
  actAs(Who::owner);
  EXPECT_TRUE(await(Cloud::documents().doc(key).get()).exists);
  EXPECT_TRUE(await(OnlineExamService::fetchExamById(QStringLiteral("legacy")))->hasAnswerKey);
  EXPECT_EQ(await(OnlineExamService::fetchTeacherExams(mona_)).size(), 5);
  await(OnlineExamService::toggleExamClosed(exam_, true));
  await(OnlineExamService::toggleExamClosed(exam_, false));
  EXPECT_EQ(await(attempts.get()).size(), 2);
  await(OnlineExamService::deleteExam(linkOnly_));
  EXPECT_FALSE(readAsOperator(QStringLiteral("online_exams/") + linkOnly_.id).exists);
}

// Whatever score an attempt's document holds, the leaderboard, the analytics and the exam's
// figures come from the recount of its stored answers with the key.
TEST_P(OnlineExamAccessRulesTest, ATamperedStoredScoreReachesNothingTheTeacherReliesOn) {
  // Written past the rules, as a device that got through would have: full marks for wrong answers.
  seedDocument(examPath(QStringLiteral("/submissions/uid_forger")),
               Json{{"studentName", "Forger"},
                    {"actorKey", "uid_forger"},
                    {"examId", json::toStd(exam_.id)},
                    {"score", 5},
                    {"totalMarks", 5},
                    {"percent", 100},
                    {"correctCount", 2},
                    {"answers", {{"q1", "Cairo"}, {"q2", "False"}}}});
  actAs(Who::owner);
  QObject context;
  QList<OnlineExamSubmission> board;
  ListenerRegistration live = OnlineExamService::streamLeaderboard(
      exam_, &context, [&](const QList<OnlineExamSubmission> &list) { board = list; });
  ASSERT_TRUE(eventually([&] { return board.size() == 2; }));
  EXPECT_EQ(board.front().studentName, "Aya");
  EXPECT_EQ(board.back().studentName, "Forger");
  EXPECT_EQ(board.back().score, 0);
  const OnlineExamClassFigures figures = OnlineExamClassFigures::compute(exam_, board);
  EXPECT_DOUBLE_EQ(figures.average, 20) << "Aya's 40 % and the forger's 0 %";
  EXPECT_EQ(figures.passed, 0);
  EXPECT_TRUE(online_exam_grade_sheet::text(exam_, board).contains(QStringLiteral(u"Forger — 0/5")));
  const std::optional<OnlineExamStatistics> stored = await(OnlineExamService::recomputeExamStats(exam_));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->topScoreName, "Aya");
  EXPECT_DOUBLE_EQ(readAsOperator(examPath()).data["averagePercent"].get<double>(), 20);
  live.remove();
}

// An exam with a passcode keeps its questions apart, under the key of its code: nobody finds,
// lists, writes or removes them but its owner, nobody attempts it without the key (nor with a
// wrong one), a sweep of keys is slowed down, and the exam's own document holds no form of the
// code. A student with the code opens it, takes it and reads the corrected answers.
TEST_P(OnlineExamAccessRulesTest, APasscodeExamOpensOnlyUnderItsCodesKey) {
  actAs(Who::owner);
  // A practice exam, so that a student reads the corrections right after submitting.
  OnlineExamData practice = examBy(mona_);
  practice.allowRetake = true;
  const OnlineExamData locked = await(OnlineExamService::publishExam(practice, QString(), QStringLiteral("Kiwi-7")));
  const QString rightKey = online_exam_passcode::sealedKey(locked.id, QStringLiteral("Kiwi-7"));
  const QString wrongKey = online_exam_passcode::sealedKey(locked.id, QStringLiteral("kiwi-7"));
  const QString lockedPath = QStringLiteral("online_exams/") + locked.id;
  const QString sealedPath = lockedPath + QStringLiteral("/sealed/") + rightKey;
  const CollectionReference sealedParts = Cloud::documents().collection(lockedPath + QStringLiteral("/sealed"));
  const CollectionReference attempts = Cloud::documents().collection(lockedPath + QStringLiteral("/submissions"));
  const Json stored = readAsOperator(lockedPath).data;
  EXPECT_TRUE(stored["questions"].empty());
  EXPECT_TRUE(stored["passcode"].is_null());
  EXPECT_FALSE(QString::fromUtf8(json::dump(stored)).contains(QStringLiteral("Kiwi-7"), Qt::CaseInsensitive));
  EXPECT_FALSE(QString::fromUtf8(json::dump(stored)).contains(rightKey));

  // An attempt of the acting account (a guest's account is new), naming this key (none: no key).
  const auto attempt = [&](const QString &passcodeKey) {
    return [&, passcodeKey]() -> QCoro::Task<> {
      OnlineExamSubmission s;
      s.examId = locked.id;
      const std::optional<CloudUser> user = Cloud::auth().currentUser();
      s.actorKey = QStringLiteral("uid_") + (user ? user->uid : QStringLiteral("nobody"));
      s.studentName = QStringLiteral("Omar");
      s.answers = {{"q1", "Paris"}};
      s.passcodeKey = passcodeKey;
      co_await attempts.doc(s.actorKey).set(s.toMap());
    };
  };
  const Json questions = locked.sealedQuestionsMap();
  const struct Attack {
    Who who;
    const char *what;
    std::function<QCoro::Task<>()> run;
  } attacks[] = {
      {Who::other, "list the sealed questions", [&] { return list(sealedParts); }},
      {Who::student, "list the sealed questions", [&] { return list(sealedParts); }},
      {Who::anonymous, "list the sealed questions", [&] { return list(sealedParts); }},
      {Who::nobody, "list the sealed questions", [&] { return list(sealedParts); }},
      {Who::other, "overwrite the sealed questions", [&] { return doc(sealedPath).set(questions); }},
      {Who::anonymous, "overwrite the sealed questions", [&] { return doc(sealedPath).set(questions); }},
      {Who::nobody, "overwrite the sealed questions", [&] { return doc(sealedPath).set(questions); }},
      {Who::other, "file questions under another key",
       [&] { return doc(lockedPath + QStringLiteral("/sealed/") + wrongKey).set(questions); }},
      {Who::anonymous, "file questions under another key",
       [&] { return doc(lockedPath + QStringLiteral("/sealed/") + wrongKey).set(questions); }},
      {Who::other, "remove the sealed questions", [&] { return doc(sealedPath).remove(); }},
      {Who::anonymous, "remove the sealed questions", [&] { return doc(sealedPath).remove(); }},
      {Who::nobody, "remove the sealed questions", [&] { return doc(sealedPath).remove(); }},
      {Who::other, "seal questions under another teacher's exam",
       [&] { return doc(examPath(QStringLiteral("/sealed/")) + rightKey).set(questions); }},
      // The owner too keeps to the form: the key is a hash, never the code, and holds only questions.
      {Who::owner, "file the code itself as the key",
       [&] { return doc(lockedPath + QStringLiteral("/sealed/Kiwi-7")).set(questions); }},
      {Who::owner, "seal questions with another field",
       [&] {
         Json more = questions;
         more["passcode"] = "Kiwi-7";
         return doc(sealedPath).set(more);
       }},
      {Who::other, "attempt without the key", attempt(QString())},
      {Who::anonymous, "attempt without the key", attempt(QString())},
      {Who::nobody, "attempt without the key", attempt(QString())},
      {Who::other, "attempt with a wrong key", attempt(wrongKey)},
      {Who::anonymous, "attempt with a wrong key", attempt(wrongKey)},
      {Who::other, "attempt with another exam's key",
       attempt(online_exam_passcode::sealedKey(exam_.id, QStringLiteral("Kiwi-7")))},
  };
  for (const Attack &a : attacks) {
    actAs(a.who);
    EXPECT_EQ(failureCode(a.run()), "permission-denied") << a.what;
  }
  // The same attempt naming the right key is taken: the key alone made the difference.
  actAs(Who::anonymous);
  await(attempt(rightKey)());
  // Without the code there is nothing to find, whoever asks.
  for (Who who : {Who::other, Who::anonymous, Who::nobody}) {
    actAs(who);
    EXPECT_FALSE(await(doc(lockedPath + QStringLiteral("/sealed/") + wrongKey).get()).exists);
    const std::optional<OnlineExamData> found = await(OnlineExamService::fetchExamById(locked.id));
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->questionsAwaitCode());
    EXPECT_EQ(found->questionCount(), locked.questions.size()) << "the lobby still shows the count";
    EXPECT_FALSE(await(OnlineExamService::openWithPasscode(*found, QStringLiteral("kiwi-7"))));
  }

  // Omar has the code: he opens the exam, takes it, and reads his corrected answers.
  actAs(Who::other);
  const std::optional<OnlineExamData> opened = await(OnlineExamService::openWithPasscode(
      *await(OnlineExamService::fetchExamById(locked.id)), QStringLiteral(" Kiwi-7 ")));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->questions.size(), locked.questions.size());
  const OnlineExamSubmission taken =
      await(OnlineExamService::submitAttempt({{"q1", "Paris"}}, 20, *opened, {}, {}, QStringLiteral("Omar")));
  EXPECT_EQ(taken.passcodeKey, rightKey);
  EXPECT_TRUE(taken.isScored);
  // On another device his stored attempt names the key, which opens the questions again.
  OnlineExamData again = *await(OnlineExamService::fetchExamById(locked.id));
  again.passcodeKey = taken.passcodeKey;
  const std::optional<OnlineExamData> reviewed = await(OnlineExamService::fetchAnswerKey(again));
  ASSERT_TRUE(reviewed);
  EXPECT_EQ(reviewed->questions, locked.questions);

  // The owner reads the questions without the code, and deleting the exam takes them with it.
  actAs(Who::owner);
  const std::optional<OnlineExamData> own =
      await(OnlineExamService::fetchAnswerKey(*await(OnlineExamService::fetchExamById(locked.id))));
  ASSERT_TRUE(own);
  EXPECT_EQ(own->questions, locked.questions);
  await(OnlineExamService::deleteExam(locked));
  EXPECT_FALSE(readAsOperator(sealedPath).exists);
}

// Wrong keys are slowed down per caller like share codes: a sweep of codes stops after a few.
TEST_P(OnlineExamAccessRulesTest, ASweepOfPasscodesIsSlowedDown) {
  actAs(Who::owner);
  const OnlineExamData locked = await(OnlineExamService::publishExam(examBy(mona_), QString(), QStringLiteral("7311")));
  actAs(Who::other);
  const OnlineExamData shown = *await(OnlineExamService::fetchExamById(locked.id));
  QString refusal;
  int misses = 0;
  for (int code = 0; code < 40 && refusal.isEmpty(); ++code) {
    auto outcome = runTask(capture(OnlineExamService::openWithPasscode(shown, QString::number(1000 + code))));
    if (outcome.error)
      refusal = outcome.error->code();
    else
      ++misses;
  }
  EXPECT_EQ(refusal, "resource-exhausted");
  EXPECT_EQ(misses, 10);
}

// An attempt's answers are bounded: one per question at most, each no longer than an option.
TEST_P(OnlineExamAccessRulesTest, AnAttemptsAnswersAreBounded) {
  const CollectionReference attempts = Cloud::documents().collection(examPath(QStringLiteral("/submissions")));
  const auto withAnswers = [&](const QMap<QString, QString> &answers) {
    return [&, answers]() -> QCoro::Task<> {
      OnlineExamSubmission s;
      s.examId = exam_.id;
      s.actorKey = QStringLiteral("uid_") + Cloud::auth().currentUser()->uid;
      s.studentName = QStringLiteral("Omar");
      s.answers = answers;
      co_await attempts.doc(s.actorKey).set(s.toMap());
    };
  };
  QMap<QString, QString> tooMany;
  for (int i = 0; i <= kExamMostQuestions; ++i) tooMany.insert(QStringLiteral("q%1").arg(i), QStringLiteral("a"));
  QMap<QString, QString> most = tooMany;
  most.remove(QStringLiteral("q0"));
  const QString longest(kQuestionOptionMaxChars, QLatin1Char('a'));
  for (Who who : {Who::other, Who::anonymous}) {
    actAs(who);
    EXPECT_EQ(failureCode(withAnswers(tooMany)()), "permission-denied") << "more answers than an exam has questions";
    EXPECT_EQ(failureCode(withAnswers({{"q1", longest + QLatin1Char('a')}})()), "permission-denied")
        << "a page-long answer";
    EXPECT_EQ(failureCode(withAnswers({{QString(201, QLatin1Char('q')), "a"}})()), "permission-denied")
        << "a page-long question id";
  }
  actAs(Who::other);
  await(withAnswers(most)());
  EXPECT_EQ(readAsOperator(examPath(QStringLiteral("/submissions/uid_")) + omar_).data["answers"].size(),
            size_t(kExamMostQuestions));
  actAs(Who::anonymous);
  await(withAnswers({{"q1", longest}})());
}

ON_EVERY_CLOUD_BACKEND(OnlineExamAccessRulesTest);

}  // namespace
