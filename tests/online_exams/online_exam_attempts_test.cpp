// Attempts: scoring of every question kind, tiers, competitive order and figures, storing an
// attempt under the store's rules with two accounts and a guest's anonymous account, the race of two attempts
// recounting together, and the live leaderboard.
#include <gtest/gtest.h>

#include <QObject>
#include <cmath>

#include "online_exams/online_exam_recount.h"
#include "online_exams/online_exam_scoring.h"
#include "online_exams/online_exam_service.h"
#include "online_exams/online_exam_test.h"
#include "online_exams/student_performance_tier.h"
#include "platform/cloud/documents.h"
#include "platform/core/json.h"
#include "platform/core/preferences.h"
#include "support/cloud_backends.h"
#include "support/cloud_seed.h"
#include "support/fake_firebase.h"
#include "support/waits.h"

namespace {

using QType = OnlineExamQuestionType;

class OnlineExamAttemptsTest : public OnlineExamTest {
 protected:
  void TearDown() override { OnlineExamService::setBeforeStatsWriteForTesting({}); }

  // Mona's published exam; the caller is left signed in as Mona.
  OnlineExamData published(bool allowRetake = true) {
    const QString mona = signIn(QStringLiteral("mona@school.eg"));
    OnlineExamData exam = examBy(mona);
    exam.allowRetake = allowRetake;
    return await(OnlineExamService::publishExam(exam, QString()));
  }

  static QCoro::Task<OnlineExamSubmission> submit(const OnlineExamData &exam, const QString &name,
                                                  QMap<QString, QString> answers, int seconds = 30) {
    return OnlineExamService::submitAttempt(std::move(answers), seconds, exam, QStringLiteral("sec3"),
                                            QStringLiteral(" G1 "), name);
  }

  static Json examDoc(const OnlineExamData &exam) {
    return readAsOperator(QStringLiteral("online_exams/") + exam.id).data;
  }
  static Json postSummary(const OnlineExamData &exam) {
    return readAsOperator(QStringLiteral("teachers_posts/") + exam.postDocId).data["onlineExamSummary"];
  }

  static OnlineExamSubmission entry(const QString &id, int score, double percent, int seconds, const QString &at) {
    OnlineExamSubmission s;
    s.id = id;
    s.score = score;
    s.percent = percent;
    s.durationSeconds = seconds;
    s.submittedAt = at;
    return s;
  }

  static QStringList ids(const QList<OnlineExamSubmission> &list) {
    QStringList out;
    for (const OnlineExamSubmission &s : list) out << s.id;
    return out;
  }
};

TEST_F(OnlineExamAttemptsTest, EveryQuestionKindIsScoredByItsNormalisedAnswer) {
  OnlineExamData exam;
  OnlineExamQuestion mcq = question(QStringLiteral("m"), QType::mcq, {"went", "gone", "go"}, 0, 2);
  OnlineExamQuestion tf = question(QStringLiteral("t"), QType::trueFalse, {"True", "False"}, 1, 1);
  OnlineExamQuestion shortAnswer = question(QStringLiteral("s"), QType::shortAnswer, {}, 0, 3);
  shortAnswer.correctAnswer = QStringLiteral("has been / have been");
  shortAnswer.acceptableAnswers = {QStringLiteral("’s been")};
  exam.questions = {mcq, tf, shortAnswer};

  struct Case {
    const char *what;
    QMap<QString, QString> answers;
    int score;
    int correct;
  };
  const Case cases[] = {
      {"nothing answered", {}, 0, 0},
      {"blank answers", {{"m", "   "}, {"t", ""}, {"s", " \t "}}, 0, 0},
      {"all right as shown", {{"m", "went"}, {"t", "False"}, {"s", "has been"}}, 6, 3},
      {"case, spaces and outer marks", {{"m", "  WENT. "}, {"t", "false"}, {"s", "Have   BEEN!"}}, 6, 3},
      {"an accepted alternative with a curly quote", {{"s", "'s been"}}, 3, 1},
      {"wrong options", {{"m", "gone"}, {"t", "True"}, {"s", "was"}}, 0, 0},
      {"a word inside the answer is not the answer", {{"s", "has"}}, 0, 0},
      {"answers to questions the exam does not hold", {{"zz", "went"}, {"m", "went"}}, 2, 1},
  };
  for (const Case &c : cases) {
    const OnlineExamScore scored = online_exam_scoring::score(exam, c.answers);
    EXPECT_EQ(scored.score, c.score) << c.what;
    EXPECT_EQ(scored.correctCount, c.correct) << c.what;
    EXPECT_EQ(scored.totalMarks, 6) << c.what;
    EXPECT_EQ(scored.totalQuestions, 3) << c.what;
    EXPECT_DOUBLE_EQ(scored.percent, 100.0 * c.score / 6) << c.what;
  }

  const OnlineExamScore empty = online_exam_scoring::score(OnlineExamData{}, {{"x", "y"}});
  EXPECT_EQ(empty.totalMarks, 1) << "an exam without questions is scored against 1";
  EXPECT_EQ(empty.score, 0);
  EXPECT_EQ(empty.percent, 0);
  EXPECT_EQ(empty.totalQuestions, 0);
}

TEST_F(OnlineExamAttemptsTest, TiersChangeAtTheirLowerBoundsOnTheUnroundedPercent) {
  const std::pair<double, const char16_t *> cases[] = {
      {100, u"امتياز"},
      {90, u"امتياز"},
      {89.99, u"جيد جداً"},
      {89.6, u"جيد جداً"},
      {80, u"جيد جداً"},
      {79.9, u"جيد"},
      {65, u"جيد"},
      {64.9, u"مقبول"},
      {50, u"مقبول"},
      {49.9, u"يحتاج مراجعة"},
      {0, u"يحتاج مراجعة"},
      {-5, u"يحتاج مراجعة"},
      {std::nan(""), u"يحتاج مراجعة"},
  };
  for (const auto &[percent, label] : cases) {
    EXPECT_EQ(StudentPerformanceTier::forPercent(percent).label, QString::fromUtf16(label)) << percent;
  }
  EXPECT_EQ(StudentPerformanceTier::forPercent(95).color, QColor(0x05, 0x96, 0x69));
  EXPECT_EQ(StudentPerformanceTier::forPercent(10).color, QColor(0xDC, 0x26, 0x26));
}

TEST_F(OnlineExamAttemptsTest, CompetitiveOrderAndTheFiguresTakenFromIt) {
  const QList<OnlineExamSubmission> given{
      entry("late", 8, 80, 50, "2026-01-01T10:05:00"),           entry("slow", 8, 80, 90, "2026-01-01T10:00:00"),
      entry("early", 8, 80, 50, "2026-01-01T10:01:00"),          entry("moreMarks", 9, 75, 300, "2026-01-01T11:00:00"),
      entry("higherPercent", 8, 81, 400, "2026-01-01T12:00:00"),
  };
  const QList<OnlineExamSubmission> ranked = sortSubmissionsCompetitively(given);
  EXPECT_EQ(ids(ranked), (QStringList{"moreMarks", "higherPercent", "early", "late", "slow"}));
  EXPECT_EQ(ids(given).first(), "late") << "the given list is not changed";

  QList<OnlineExamSubmission> thirds{entry("a", 2, 66.7, 1, "x"), entry("b", 2, 66.7, 1, "y"),
                                     entry("c", 2, 66.6, 1, "z")};
  thirds[0].studentName = QStringLiteral("Aya");
  const OnlineExamStatistics stats = OnlineExamStatistics::fromRanked(sortSubmissionsCompetitively(thirds));
  EXPECT_EQ(stats.attemptsCount, 3);
  EXPECT_DOUBLE_EQ(stats.averagePercent, 66.7) << "66.666... is kept to one decimal";
  EXPECT_EQ(stats.topScoreName, "Aya");
  EXPECT_DOUBLE_EQ(stats.topScorePercent, 66.7);
  EXPECT_EQ(OnlineExamStatistics::fromRanked({}), OnlineExamStatistics{});
}

TEST_F(OnlineExamAttemptsTest, AnAttemptIsStoredWithoutAScoreAndCountedForItsStudentAndTheOwner) {
  const OnlineExamData exam = published();
  const QString aya = signIn(QStringLiteral("aya@school.eg"));
  // q1 (2 marks) right, q2 (3 marks) wrong: 2 of 5.
  const OnlineExamSubmission first =
      await(submit(exam, QStringLiteral("  Aya Omar "), {{"q1", "paris"}, {"q2", "False"}, {"extra", "kept"}}, 0));
  EXPECT_EQ(first.actorKey, QStringLiteral("uid_") + aya);
  EXPECT_EQ(first.id, first.actorKey) << "the first attempt is filed under the actor key itself";
  EXPECT_EQ(first.studentName, "Aya Omar");
  EXPECT_EQ(first.studentGroup, "G1");
  EXPECT_TRUE(first.isScored) << "the key is readable once the attempt is stored";
  EXPECT_EQ(first.score, 2);
  EXPECT_EQ(first.totalMarks, 5);
  EXPECT_DOUBLE_EQ(first.percent, 40);
  EXPECT_EQ(first.correctCount, 1);
  EXPECT_EQ(first.totalQuestions, 2);
  EXPECT_EQ(first.durationSeconds, 1) << "no attempt takes less than a second";
  EXPECT_EQ(first.answers.value("extra"), "kept");
  const Json stored = readAsOperator(QStringLiteral("online_exams/%1/submissions/%2").arg(exam.id, first.id)).data;
  for (const char *field : {"score", "percent", "correctCount"})
    EXPECT_FALSE(stored.contains(field)) << field << " is not the device's to store";
  EXPECT_EQ(online_exam_recount::rescored(exam, OnlineExamSubmission::fromMap(stored, first.id)), first);
  EXPECT_EQ(OnlineExamService::loadLocalAttempt(exam.id), first);
  EXPECT_EQ(Preferences::getString(QStringLiteral("online_exam_student_name"), QString()), "Aya Omar");
  EXPECT_EQ(OnlineExamService::loadSavedStudentProfile().group, "G1");

  // A retake that scores lower replaces the device's attempt; the cloud still knows the best.
  const OnlineExamSubmission second = await(submit(exam, QStringLiteral("Aya Omar"), {{"q1", "Cairo"}}));
  EXPECT_TRUE(second.id.startsWith(first.actorKey + QStringLiteral("__"))) << second.id.toStdString();
  EXPECT_EQ(OnlineExamService::loadLocalAttempt(exam.id), second);
  EXPECT_EQ(await(OnlineExamService::findCloudAttemptForActor(exam, first.actorKey)), first);
  EXPECT_EQ(await(OnlineExamService::findCloudAttemptForActor(exam, QStringLiteral("uid_nobody"))), std::nullopt);
  EXPECT_EQ(examDoc(exam)["attemptsCount"], 0) << "a student's device writes no figures";

  // The owner's recount writes them, on the exam and in its post.
  signIn(QStringLiteral("mona@school.eg"));
  ASSERT_TRUE(await(OnlineExamService::recomputeExamStats(exam)));
  for (const Json &figures : {examDoc(exam), postSummary(exam)}) {
    EXPECT_EQ(figures["attemptsCount"], 2);
    EXPECT_DOUBLE_EQ(figures["averagePercent"].get<double>(), 20);
    EXPECT_EQ(figures["topScoreName"], "Aya Omar");
    EXPECT_DOUBLE_EQ(figures["topScorePercent"].get<double>(), 40);
  }

  // The owner deletes both: the figures go back to nothing, on the exam and in its post.
  await(OnlineExamService::deleteSubmission(exam, first.id));
  await(OnlineExamService::deleteSubmission(exam, second.id));
  for (const Json &figures : {examDoc(exam), postSummary(exam)}) {
    EXPECT_EQ(figures["attemptsCount"], 0);
    EXPECT_EQ(figures["averagePercent"], 0.0);
    EXPECT_EQ(figures["topScoreName"], "");
    EXPECT_EQ(figures["topScorePercent"], 0.0);
  }
}

// A guest (nobody signed in) submits in an anonymous account made for it, and the account, kept
// as the session is, takes one attempt where retakes are off; its score waits for the exam's
// close, as the key stays sealed until then. The app still counts the guest as not signed in.
TEST_F(OnlineExamAttemptsTest, AGuestSubmitsInItsAnonymousAccountAndItsScoreWaitsForTheClose) {
  const OnlineExamData exam = published(false);
  await(Cloud::auth().signOut());
  OnlineExamData asRead = *await(OnlineExamService::fetchExamById(exam.id));
  EXPECT_FALSE(asRead.hasAnswerKey);
  const OnlineExamSubmission guest = await(submit(asRead, QStringLiteral("Guest"), {{"q1", "Paris"}}));
  const std::optional<CloudUser> account = Cloud::auth().currentUser();
  ASSERT_TRUE(account && account->isAnonymous);
  EXPECT_FALSE(Cloud::auth().signedInUser());
  EXPECT_EQ(guest.actorKey, QStringLiteral("uid_") + account->uid);
  EXPECT_FALSE(guest.isScored);
  EXPECT_EQ(OnlineExamService::loadLocalAttempt(exam.id), guest);
  EXPECT_FALSE(await(OnlineExamService::fetchAnswerKey(asRead)));
  EXPECT_EQ(failureCode(submit(asRead, QStringLiteral("Guest"), {})), "permission-denied") << "one attempt per account";

  signIn(QStringLiteral("mona@school.eg"));
  const OnlineExamStatistics figures = *await(OnlineExamService::recomputeExamStats(exam));
  EXPECT_EQ(figures.attemptsCount, 1);
  EXPECT_DOUBLE_EQ(figures.topScorePercent, 40);
}

// A guest for whom no account can be made (anonymous sign-in off in the online project) is told
// the account service's reason, and nothing is stored, in the cloud or on the device.
TEST_F(OnlineExamAttemptsTest, AGuestWithoutAnAccountStoresNothing) {
  auto fake = std::make_shared<FakeFirebase>();
  fake->refuseAnonymousAccounts();
  installCloudBackend(CloudBackend{"Firebase", [fake] {
                                     std::shared_ptr<CloudApp> app = CloudApp::initialize(fake->options());
                                     return std::shared_ptr<CloudApp>(app.get(), [app, fake](CloudApp *) {});
                                   }});
  const OnlineExamData exam = published(false);
  await(Cloud::auth().signOut());
  const OnlineExamData asRead = *await(OnlineExamService::fetchExamById(exam.id));
  EXPECT_EQ(failureCode(submit(asRead, QStringLiteral("Guest"), {{"q1", "Paris"}})), "operation-not-allowed");
  EXPECT_FALSE(Cloud::auth().currentUser());
  EXPECT_FALSE(OnlineExamService::loadLocalAttempt(exam.id));
  signIn(QStringLiteral("mona@school.eg"));
  EXPECT_EQ(
      await(Cloud::documents().collection(QStringLiteral("online_exams/%1/submissions").arg(exam.id)).get()).size(), 0);
}

TEST_F(OnlineExamAttemptsTest, TheStoreRefusesAClosedExamAndASpentRetake) {
  const OnlineExamData once = published(false);
  const QString denied = QStringLiteral("permission-denied");
  signIn(QStringLiteral("aya@school.eg"));
  const OnlineExamSubmission first = await(submit(once, QStringLiteral("Aya"), {{"q1", "Paris"}}));
  EXPECT_EQ(failureCode(submit(once, QStringLiteral("Aya"), {{"q1", "Paris"}, {"q2", "True"}})), denied);
  // Past the service, neither an automatic id nor a tagged one gets round it.
  const CollectionReference attempts =
      Cloud::documents().collection(QStringLiteral("online_exams/%1/submissions").arg(once.id));
  OnlineExamSubmission again = first;
  again.attemptTag = QStringLiteral("two");
  for (const QString &id : {attempts.doc().id(), first.actorKey + QStringLiteral("__two")}) {
    again.id = id;
    EXPECT_EQ(failureCode(attempts.doc(id).set(again.toMap())), denied) << id.toStdString();
  }
  EXPECT_EQ(OnlineExamService::loadLocalAttempt(once.id), first) << "the refused attempt left nothing on the device";
  // The owner tries out the exam as often as she likes.
  signIn(QStringLiteral("mona@school.eg"));
  await(submit(once, QStringLiteral("Mona"), {}));
  await(submit(once, QStringLiteral("Mona"), {}));
  EXPECT_EQ(await(attempts.get()).size(), 3);

  const OnlineExamData closed = published(true);
  await(OnlineExamService::toggleExamClosed(closed, true));
  await(submit(closed, QStringLiteral("Mona"), {}));
  signIn(QStringLiteral("omar@school.eg"));
  EXPECT_EQ(failureCode(submit(closed, QStringLiteral("Omar"), {})), denied);
  await(Cloud::auth().signOut());
  EXPECT_EQ(failureCode(submit(closed, QStringLiteral("Guest"), {})), denied);
  signIn(QStringLiteral("mona@school.eg"));
  EXPECT_EQ(
      await(Cloud::documents().collection(QStringLiteral("online_exams/%1/submissions").arg(closed.id)).get()).size(),
      1);
}

TEST_F(OnlineExamAttemptsTest, TwoRecountsTogetherCountEveryAttempt) {
  const OnlineExamData exam = published();
  signIn(QStringLiteral("aya@school.eg"));
  await(submit(exam, QStringLiteral("Aya"), {{"q1", "Paris"}}));
  signIn(QStringLiteral("omar@school.eg"));
  const QString password = QStringLiteral("secret1");
  const auto switchTo = [password](QString email) -> QCoro::Task<> {
    co_await Cloud::auth().signOut();
    co_await Cloud::auth().signInWithEmailAndPassword(email, password);
  };
  // Omar's attempt lands, and a second recount of the owner commits, after the first recount has
  // read the attempts and before it writes: a read-then-write recount would leave Omar out.
  bool landed = false;
  // Built outside the coroutine: GCC 12 cannot compile a braced map of string literals there.
  const QMap<QString, QString> omarsAnswers{{"q1", "Paris"}, {"q2", "True"}};
  const QString omar = QStringLiteral("Omar");
  const QString omarEmail = QStringLiteral("omar@school.eg");
  const QString monaEmail = QStringLiteral("mona@school.eg");
  OnlineExamService::setBeforeStatsWriteForTesting([&]() -> QCoro::Task<> {
    if (landed) co_return;
    landed = true;
    co_await switchTo(omarEmail);
    co_await submit(exam, omar, omarsAnswers);
    co_await switchTo(monaEmail);
    co_await OnlineExamService::recomputeExamStats(exam);
  });
  signIn(monaEmail);
  await(OnlineExamService::recomputeExamStats(exam));
  ASSERT_TRUE(landed);
  for (const Json &figures : {examDoc(exam), postSummary(exam)}) {
    EXPECT_EQ(figures["attemptsCount"], 2);
    EXPECT_DOUBLE_EQ(figures["averagePercent"].get<double>(), 70);
    EXPECT_EQ(figures["topScoreName"], "Omar");
  }
}

TEST_F(OnlineExamAttemptsTest, TheLeaderboardFollowsTheAttemptsUntilItStops) {
  const OnlineExamData exam = published();
  QObject context;
  QList<QList<OnlineExamSubmission>> lists;
  int errors = 0;
  ListenerRegistration live = OnlineExamService::streamLeaderboard(
      exam, &context, [&](const QList<OnlineExamSubmission> &list) { lists.append(list); },
      [&](const CloudError &) { ++errors; });
  ASSERT_TRUE(eventually([&] { return !lists.isEmpty(); }));
  EXPECT_TRUE(lists.last().isEmpty());

  signIn(QStringLiteral("aya@school.eg"));
  await(submit(exam, QStringLiteral("Aya"), {{"q1", "Paris"}}));
  signIn(QStringLiteral("omar@school.eg"));
  await(submit(exam, QStringLiteral("Omar"), {{"q1", "Paris"}, {"q2", "True"}}));
  ASSERT_TRUE(eventually([&] { return lists.last().size() == 2; }));
  EXPECT_EQ(lists.last().front().studentName, "Omar");

  // A stored score is never what the board shows: an attempt whose document claims full marks
  // for wrong answers ranks by its recount.
  seedDocument(QStringLiteral("online_exams/%1/submissions/forged").arg(exam.id),
               Json{{"studentName", "Forged"},
                    {"actorKey", "uid_forger"},
                    {"examId", json::toStd(exam.id)},
                    {"score", 5},
                    {"percent", 100},
                    {"totalMarks", 5},
                    {"correctCount", 2},
                    {"answers", {{"q1", "Cairo"}, {"q2", "False"}}}});
  ASSERT_TRUE(eventually([&] { return lists.last().size() == 3; }));
  EXPECT_EQ(lists.last().front().studentName, "Omar");
  EXPECT_EQ(lists.last().back().studentName, "Forged");
  EXPECT_EQ(lists.last().back().score, 0);
  EXPECT_EQ(lists.last().back().percent, 0);

  // A damaged attempt is an error of the stream, not a list without it.
  seedDocument(QStringLiteral("online_exams/%1/submissions/bad").arg(exam.id), Json{{"score", "high"}});
  ASSERT_TRUE(eventually([&] { return errors > 0; }));

  live.remove();
  const qsizetype seen = lists.size();
  const int errorsSeen = errors;
  signIn(QStringLiteral("sara@school.eg"));
  await(submit(exam, QStringLiteral("Sara"), {}));
  runQueuedWork();
  EXPECT_EQ(lists.size(), seen) << "no list after the listener stopped";
  EXPECT_EQ(errors, errorsSeen);
}

}  // namespace
