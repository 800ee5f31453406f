// Publishing with share codes, lookup by code, id and pasted link, and the owner's operations,
// on the embedded cloud under the app's rules.
#include <gtest/gtest.h>

#include "online_exams/online_exam_passcode.h"
#include "online_exams/online_exam_service.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/documents.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/config.h"
#include "platform/core/json.h"
#include "platform/core/user_facing_error.h"
#include "online_exams/online_exam_test.h"
#include "support/cloud_seed.h"

namespace {

class OnlineExamServiceTest : public OnlineExamTest {
 protected:
  void TearDown() override { OnlineExamService::setCodeDrawForTesting({}); }
  // Draws the given numbers in turn (each drawn below its bound).
  static void drawInTurn(QList<int> numbers) {
    auto queue = std::make_shared<QList<int>>(std::move(numbers));
    OnlineExamService::setCodeDrawForTesting([queue](int) { return queue->isEmpty() ? 0 : queue->takeFirst(); });
  }
  // A code claimed by another teacher's exam.
  static void seedCode(const QString &id, const QString &code) {
    seedDocument(QStringLiteral("online_exam_codes/") + code,
                 Json{{"examId", json::toStd(id)}, {"teacherUid", "other"}});
  }
};

TEST_F(OnlineExamServiceTest, PublishingWritesTheExamAndItsPostPointingAtEachOther) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"));
  OnlineExamData exam = examBy(mona);
  exam.gradeTitle = QStringLiteral(u"جميع المراحل / تأسيس عام");
  drawInTurn({3821});
  const OnlineExamData stored =
      await(OnlineExamService::publishExam(exam, QStringLiteral("   "), QStringLiteral(" kiwi tree ")));
  EXPECT_EQ(stored.shareCode, "VX-4821");
  ASSERT_FALSE(stored.id.isEmpty());
  const Json examDoc = readAsOperator(QStringLiteral("online_exams/") + stored.id).data;
  EXPECT_EQ(examDoc, stored.toPublicMap());
  EXPECT_TRUE(examDoc["answersSealed"].get<bool>());
  // With a passcode the questions lie apart, under the key of the code, without their answers.
  EXPECT_TRUE(examDoc["questions"].empty());
  EXPECT_EQ(examDoc["questionCount"], exam.questions.size());
  EXPECT_EQ(examDoc["passcodeSealed"], true);
  const Json sealed = readAsOperator(QStringLiteral("online_exams/") + stored.id + QStringLiteral("/sealed/") +
                                     online_exam_passcode::sealedKey(stored.id, QStringLiteral("kiwi tree")))
                          .data;
  EXPECT_EQ(sealed, exam.sealedQuestionsMap());
  for (const char *answer : {"correctIndex", "correctAnswer", "acceptableAnswers", "explanationAr"})
    EXPECT_FALSE(sealed["questions"][0].contains(answer)) << answer << " stays out of what students read";
  EXPECT_EQ(readAsOperator(QStringLiteral("online_exams/") + stored.id + QStringLiteral("/answer_key/answers")).data,
            exam.answerKeyMap());
  EXPECT_EQ(readAsOperator(QStringLiteral("online_exam_codes/VX-4821")).data,
            (Json{{"examId", json::toStd(stored.id)}, {"teacherUid", json::toStd(mona)}}));
  EXPECT_EQ(examDoc["postDocId"], json::toStd(stored.postDocId));
  const Json post = readAsOperator(QStringLiteral("teachers_posts/") + stored.postDocId).data;
  EXPECT_EQ(post["onlineExamId"], json::toStd(stored.id));
  EXPECT_EQ(post["authorUid"], json::toStd(mona));
  EXPECT_EQ(post["postType"], "online_exam");
  EXPECT_EQ(post["text"],
            json::toStd(QStringLiteral(u"اختبار إلكتروني جديد — اختبر مستواك الآن وتنافس على صدارة لوحة الشرف.")));
  EXPECT_TRUE(post["targetGrade"].is_null());
  EXPECT_TRUE(Timestamp::isTimestamp(post["createdAt"])) << "a post is dated by the store";
  EXPECT_EQ(post["onlineExamSummary"], stored.toSummary().toMap());
  EXPECT_TRUE(post["onlineExamSummary"]["hasPasscode"].get<bool>());
  for (const Json &doc : {examDoc, post}) {
    EXPECT_FALSE(QString::fromUtf8(json::dump(doc)).contains(QStringLiteral("kiwi tree"))) << "no clear passcode";
    EXPECT_TRUE(doc["passcode"].is_null()) << "nor anything made from it";
    EXPECT_FALSE(QString::fromUtf8(json::dump(doc)).contains(QStringLiteral("pc_")));
  }
}

// A link-only exam takes a full code (its short code and a secret), claimed under the full code
// alone, and its post (readable by anybody, shown nowhere) names neither its id nor its code.
TEST_F(OnlineExamServiceTest, ALinkOnlyExamIsClaimedUnderAFullCodeAndItsPostOpensNothing) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"));
  OnlineExamData exam = examBy(mona);
  exam.visibility = QStringLiteral("link_only");
  drawInTurn({3821});
  const OnlineExamData stored = await(OnlineExamService::publishExam(exam, QStringLiteral("Class 3B only")));
  EXPECT_TRUE(stored.shareCode.startsWith(QStringLiteral("VX-4821-"))) << stored.shareCode.toStdString();
  EXPECT_TRUE(online_exam_lookup::isFullShareCode(stored.shareCode));
  EXPECT_EQ(readAsOperator(QStringLiteral("online_exams/") + stored.id).data["shareCode"],
            json::toStd(stored.shareCode));
  EXPECT_EQ(readAsOperator(QStringLiteral("online_exam_codes/") + stored.shareCode).data["examId"],
            json::toStd(stored.id));
  EXPECT_FALSE(readAsOperator(QStringLiteral("online_exam_codes/VX-4821")).exists);
  const Json post = readAsOperator(QStringLiteral("teachers_posts/") + stored.postDocId).data;
  EXPECT_EQ(post["targetAudience"], "link_only");
  EXPECT_EQ(post["onlineExamId"], "");
  EXPECT_EQ(post["onlineExamSummary"]["examId"], "");
  EXPECT_EQ(post["onlineExamSummary"]["shareCode"], "");
  const QString text = QString::fromUtf8(json::dump(post));
  EXPECT_FALSE(text.contains(stored.id));
  EXPECT_FALSE(text.contains(stored.shareCode.mid(8)));
  // The owner's figures and closing still reach the post through the exam.
  await(OnlineExamService::toggleExamClosed(stored, true));
  EXPECT_TRUE(readAsOperator(QStringLiteral("teachers_posts/") + stored.postDocId)
                  .data["onlineExamSummary"]["isClosed"]
                  .get<bool>());
  // Anybody with the full code or the link opens it.
  await(Cloud::auth().signOut());
  EXPECT_EQ(await(OnlineExamService::fetchExamByCode(stored.shareCode.toLower()))->id, stored.id);
  QString pasted = stored.shareCode;
  pasted.replace(QLatin1Char('-'), QChar(0x2011)).prepend(QChar(0x200F));
  const OnlineExamLookup lookup = OnlineExamService::parseExamLookupFromInput(pasted);
  ASSERT_TRUE(lookup.shareCode);
  EXPECT_EQ(await(OnlineExamService::fetchExamByCode(*lookup.shareCode))->id, stored.id) << "pasted from a chat";
  EXPECT_EQ(await(OnlineExamService::fetchExamById(stored.id))->id, stored.id);
  EXPECT_FALSE(await(OnlineExamService::fetchExamByCode(QStringLiteral("VX-4821"))));
}

TEST_F(OnlineExamServiceTest, ShareCodesAreCheckedEvenAfterFourCollisionsAndNeverHandedOutUnchecked) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"));
  for (int n : {1000, 1001, 1002, 1003}) seedCode(QStringLiteral("taken%1").arg(n), QStringLiteral("VX-%1").arg(n));
  seedCode(QStringLiteral("five"), QStringLiteral("VX-10000"));
  drawInTurn({0, 1, 2, 3, 0, 5});
  EXPECT_EQ(await(OnlineExamService::generateUniqueShareCode()), "VX-10005") << "the taken five-digit code was skipped";

  // Every candidate taken: the call fails instead of reusing a code.
  for (int n = 0; n < OnlineExamService::fiveDigitTries; ++n)
    seedCode(QStringLiteral("f%1").arg(n), QStringLiteral("VX-%1").arg(10000 + n));
  drawInTurn({0, 1, 2, 3, 0, 1, 2, 3});
  EXPECT_EQ(failureCode(OnlineExamService::generateUniqueShareCode()), "resource-exhausted");

  // A refused uniqueness check fails the publication, and nothing is stored (the cloud is
  // refusing every read of a code now): a code whose claim may not be read counts as taken, as
  // another teacher's older link-only claim is, so no free code is found.
  const int before =
      await(Cloud::documents().collection("online_exams").where("teacherUid", WhereOp::equal, json::toStd(mona)).get())
          .size();
  CloudRules::restrictForTesting([](const RuleRequest &r) {
    return !r.path.startsWith(QStringLiteral("online_exam_codes/")) || r.operation != RuleRequest::Operation::get;
  });
  drawInTurn({3000});
  EXPECT_EQ(failureCode(OnlineExamService::publishExam(examBy(mona), QString())), "resource-exhausted");
  CloudRules::restrictForTesting({});
  EXPECT_EQ(
      await(Cloud::documents().collection("online_exams").where("teacherUid", WhereOp::equal, json::toStd(mona)).get())
          .size(),
      before);
}

// Publishing refuses an exam with an outsized text (a question pasted from a whole book) in
// the teacher's words, before any code, exam or post is written.
TEST_F(OnlineExamServiceTest, AnExamWithAnOutsizedTextIsRefusedBeforeAnythingIsWritten) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"));
  OnlineExamData exam = examBy(mona);
  exam.questions[0].prompt = QString(240 * 1024, QLatin1Char('q'));
  const QString sentence = runTask(refusalSentence(OnlineExamService::publishExam(exam, QStringLiteral("Go"))));
  EXPECT_TRUE(sentence.startsWith(QStringLiteral(u"السؤال 1: نص السؤال أطول من المسموح"))) << sentence.toStdString();
  EXPECT_TRUE(runTask(refusalSentence(OnlineExamService::publishExam(
                          examBy(mona), QString(kExamDescriptionMaxChars + 1, QLatin1Char('m')))))
                  .startsWith(QStringLiteral(u"نص المنشور")));
  for (const char *collection : {"online_exams", "online_exam_codes", "teachers_posts"}) {
    EXPECT_TRUE(listAsOperator(QString::fromLatin1(collection)).isEmpty()) << collection;
  }
}

TEST_F(OnlineExamServiceTest, ExamsAreFoundByCodeIdOrPastedLinkAndBadIdsReachNoPath) {
  Config::setForTesting(
      Json{{"endpoints", {{"webHost", "https://app.tarnavelo.example"}, {"siteHost", "https://tarnavelo.example"}}}});
  const QString mona = signIn(QStringLiteral("mona@school.eg"));
  drawInTurn({3829});
  const OnlineExamData stored = await(OnlineExamService::publishExam(examBy(mona), QStringLiteral("Go")));
  await(Cloud::auth().signOut());

  const QString id = stored.id;
  const struct {
    QString input;
    bool found;
  } cases[] = {
      {QStringLiteral("vx 4829"), true},
      {QStringLiteral("VX4829"), true},
      {QStringLiteral("4829"), true},
      {QStringLiteral("  VX-4829 "), true},
      {QStringLiteral(u"٤٨٢٩"), true},     // typed on an Arabic keyboard
      {QStringLiteral(u"vx-۴۸۲۹"), true},  // Persian digits
      {QStringLiteral(u"app.tarnavelo.example/exam?code=٤٨٢٩"), true},
      {stored.webLink(), true},
      {stored.appDeepLink(), true},
      {QStringLiteral("https://app.tarnavelo.example/exam/") + id, true},
      {QStringLiteral("app.tarnavelo.example/exam?code=vx-4829"), true},
      {QStringLiteral(" ") + id + QStringLiteral(" "), true},
      // Pasted from a chat or a page, with what copying adds and nobody sees: zero-width
      // characters, direction marks, embeddings and isolates, a byte-order mark, other spaces,
      // other dashes and a tatweel.
      {QStringLiteral(u"\u200BVX-4829\u200D"), true},
      {QStringLiteral(u"\u200FVX\u20114829\u200F"), true},
      {QStringLiteral(u"\u061CVX\u2013\u0664\u0668\u0662\u0669"), true},
      {QStringLiteral(u"\uFEFFvx\u22124829"), true},
      {QStringLiteral(u"\u2067VX\u00A04829\u2069"), true},
      {QStringLiteral(u"\u202BVX\u2014\u06F4\u06F8\u06F2\u06F9\u202C"), true},
      {QStringLiteral(u"VX-48\u064029\u2060"), true},
      {QStringLiteral(u"\u200E") + stored.webLink() + QStringLiteral(u"\u200E"), true},
      {QStringLiteral(u"\u200B") + id + QStringLiteral(u"\u200C"), true},
      {QStringLiteral("4828"), false},
      {QStringLiteral("48294829"), false},
      {QStringLiteral("online_exams/") + id, false},
      {QStringLiteral(".."), false},
      {QStringLiteral("tarnavelo://open?examId=a%2Fb"), false},
  };
  for (const auto &c : cases) {
    const OnlineExamLookup lookup = OnlineExamService::parseExamLookupFromInput(c.input);
    std::optional<OnlineExamData> exam;
    if (lookup.shareCode) {
      exam = await(OnlineExamService::fetchExamByCode(*lookup.shareCode));
    } else if (lookup.examId) {
      exam = await(OnlineExamService::fetchExamById(*lookup.examId));
    }
    EXPECT_EQ(exam.has_value(), c.found) << c.input.toStdString();
    if (exam) {
      EXPECT_EQ(exam->id, id) << c.input.toStdString();
    }
  }
  EXPECT_FALSE(await(OnlineExamService::fetchExamByCode(QString())));
  EXPECT_FALSE(await(OnlineExamService::fetchExamById(QStringLiteral("   "))));
}

TEST_F(OnlineExamServiceTest, PastedCodesAndLinksReadAsAnIdOrACode) {
  Config::setForTesting(Json{{"endpoints", {{"webHost", "https://app.tarnavelo.example"}}}});
  const struct {
    const char *input;
    const char *examId;
    const char *code;
  } cases[] = {
      {"", nullptr, nullptr},
      {"   ", nullptr, nullptr},
      {"https://x.example/exam?id=e1&code=VX-1111", "e1", nullptr},
      {"tarnavelo://open?examId=e2", "e2", nullptr},
      {"https://x.example/page?code=vx%201234", nullptr, "VX-1234"},
      {"https://x.example/page?examCode=5555", nullptr, "VX-5555"},
      {"https://x.example/a/exam/vx-4821", nullptr, "VX-4821"},
      {"https://x.example/Exam/abc123", "abc123", nullptr},
      {"app.tarnavelo.example/exam/abc", "abc", nullptr},
      {"4821", nullptr, "VX-4821"},
      {"vx4821", nullptr, "VX-4821"},
      {"VX 4821", nullptr, "VX-4821"},
      {"vx-123456", nullptr, "VX-123456"},
      {"482", "482", nullptr},
      {"1234567", "1234567", nullptr},
      {"https://x.example/other", "https://x.example/other", nullptr},
      {"MyExamId", "MyExamId", nullptr},
      // A link-only exam's full code, however it is typed or carried.
      {"vx-4821-k7qfm-2xd9p", nullptr, "VX-4821-K7QFM-2XD9P"},
      {"VX 4821 K7QFM 2XD9P", nullptr, "VX-4821-K7QFM-2XD9P"},
      {"4821K7QFM2XD9P", nullptr, "VX-4821-K7QFM-2XD9P"},
      {"https://x.example/a/exam/vx-4821-k7qfm-2xd9p", nullptr, "VX-4821-K7QFM-2XD9P"},
      {"https://x.example/page?code=VX-4821-K7QFM-2XD9P", nullptr, "VX-4821-K7QFM-2XD9P"},
  };
  for (const auto &c : cases) {
    const OnlineExamLookup lookup = OnlineExamService::parseExamLookupFromInput(QString::fromUtf8(c.input));
    EXPECT_EQ(lookup.examId, c.examId ? std::optional<QString>(QString::fromUtf8(c.examId)) : std::nullopt) << c.input;
    EXPECT_EQ(lookup.shareCode, c.code ? std::optional<QString>(QString::fromUtf8(c.code)) : std::nullopt) << c.input;
  }
  const struct {
    const char *text, *code;
  } codes[] = {{"vx 48 21", "VX-4821"},
               {"4821", "VX-4821"},
               {"VX-4821", "VX-4821"},
               {"VX4821", "VX-4821"},
               {"", "VX-"},
               {"٩٥٥٧", "VX-9557"},
               {"vx ۹۵۵۷", "VX-9557"},
               {"vx-4821-k7qfm-2xd9p", "VX-4821-K7QFM-2XD9P"},
               {"VX4821 K7QFM 2XD9P", "VX-4821-K7QFM-2XD9P"},
               {"vx-4821-K7QFM-2XDOP", "VX-4821-K7QFM-2XD0P"},  // an O read as 0
               {"٤٨٢١-k7qfm-2xd9p", "VX-4821-K7QFM-2XD9P"},
               {"VX-4821-K7QFM-2XD9U", "VX-4821-K7QFM-2XD9U"}};
  for (const auto &c : codes)
    EXPECT_EQ(OnlineExamService::normalizeShareCode(QString::fromUtf8(c.text)), c.code) << c.text;
}

TEST_F(OnlineExamServiceTest, OnlyTheOwnerClosesReopensOrDeletesAnExam) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"));
  const OnlineExamData stored = await(OnlineExamService::publishExam(examBy(mona), QString()));
  const QString examPath = QStringLiteral("online_exams/") + stored.id;
  const QString postPath = QStringLiteral("teachers_posts/") + stored.postDocId;
  seedDocument(examPath + QStringLiteral("/submissions/s1"), Json{{"studentName", "Omar"}, {"actorKey", "dev_dev_1"}});

  const QString sara = signIn(QStringLiteral("sara@school.eg"));
  const QString denied = QStringLiteral("permission-denied");
  EXPECT_EQ(failureCode(OnlineExamService::toggleExamClosed(stored, true)), denied);
  EXPECT_EQ(failureCode(OnlineExamService::deleteExam(stored)), denied);
  // Past the service, the cloud's rules refuse the same, by account id whatever the names say.
  OnlineExamData takeover = stored;
  takeover.teacherName = QStringLiteral("Mona");
  takeover.teacherUid = sara;
  EXPECT_EQ(failureCode(Cloud::documents().doc(examPath).update(Json{{"isClosed", true}})), denied);
  EXPECT_EQ(failureCode(Cloud::documents().doc(examPath).set(takeover.toMap())), denied);
  EXPECT_EQ(failureCode(Cloud::documents().doc(examPath).remove()), denied);
  EXPECT_EQ(failureCode(Cloud::documents().doc(examPath + QStringLiteral("/submissions/s1")).remove()), denied);
  EXPECT_EQ(failureCode(Cloud::documents().doc(postPath).update(Json{{"onlineExamSummary.isClosed", true}})), denied);
  EXPECT_EQ(failureCode(Cloud::documents().doc(postPath).remove()), denied);
  OnlineExamData forged = examBy(mona);
  EXPECT_EQ(failureCode(Cloud::documents().collection("online_exams").doc().set(forged.toMap())), denied)
      << "no exam in another's name";
  EXPECT_FALSE(readAsOperator(examPath).data["isClosed"].get<bool>());

  signIn(QStringLiteral("mona@school.eg"));
  await(OnlineExamService::toggleExamClosed(stored, true));
  EXPECT_TRUE(readAsOperator(examPath).data["isClosed"].get<bool>());
  EXPECT_TRUE(readAsOperator(postPath).data["onlineExamSummary"]["isClosed"].get<bool>());
  await(OnlineExamService::toggleExamClosed(stored, false));
  EXPECT_FALSE(readAsOperator(examPath).data["isClosed"].get<bool>());

  // A post deleted by its author does not stop the exam from closing.
  await(Cloud::documents().doc(postPath).remove());
  await(OnlineExamService::toggleExamClosed(stored, true));
  EXPECT_TRUE(readAsOperator(examPath).data["isClosed"].get<bool>());

  await(OnlineExamService::deleteExam(stored));
  EXPECT_FALSE(readAsOperator(examPath).exists);
  EXPECT_FALSE(readAsOperator(examPath + QStringLiteral("/submissions/s1")).exists);
  EXPECT_FALSE(readAsOperator(examPath + QStringLiteral("/answer_key/answers")).exists);
  EXPECT_FALSE(readAsOperator(QStringLiteral("online_exam_codes/") + stored.shareCode).exists);

  const QList<OnlineExamData> listed = await(OnlineExamService::fetchTeacherExams(mona));
  EXPECT_TRUE(listed.isEmpty());
}

// By account id only: an exam of another account under the same name key is not hers; a
// visitor sees only her public, sealed exams.
TEST_F(OnlineExamServiceTest, ATeachersExamsAreListedByAccountIdNewestFirst) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"));
  const std::string uid = json::toStd(mona);
  seedDocument(QStringLiteral("online_exams/old"),
               Json{{"teacherUid", uid}, {"teacherKey", "mona"}, {"createdAt", "2026-01-01T00:00:00.000"}});
  seedDocument(QStringLiteral("online_exams/other"),
               Json{{"teacherUid", "elsewhere"}, {"teacherKey", "mona"}, {"createdAt", "2026-06-01T00:00:00.000"}});
  seedDocument(QStringLiteral("online_exams/new"), Json{{"teacherUid", uid},
                                                        {"createdAt", "2026-09-01T00:00:00.000"},
                                                        {"visibility", "public"},
                                                        {"answersSealed", true}});
  seedDocument(QStringLiteral("online_exams/hidden"), Json{{"teacherUid", uid},
                                                           {"createdAt", "2026-08-01T00:00:00.000"},
                                                           {"visibility", "link_only"},
                                                           {"answersSealed", true}});
  const auto idsOf = [](const QList<OnlineExamData> &exams) {
    QStringList ids;
    for (const OnlineExamData &e : exams) ids << e.id;
    return ids;
  };
  EXPECT_EQ(idsOf(await(OnlineExamService::fetchTeacherExams(mona))), (QStringList{"new", "hidden", "old"}));
  EXPECT_TRUE(await(OnlineExamService::fetchTeacherExams(std::nullopt)).isEmpty());
  signIn(QStringLiteral("sara@school.eg"));
  EXPECT_EQ(idsOf(await(OnlineExamService::fetchTeacherExams(mona))), (QStringList{"new"}));
}

}  // namespace
