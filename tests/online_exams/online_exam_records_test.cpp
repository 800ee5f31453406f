// The exam records as their cloud documents hold them, and the one answer test.
#include <gtest/gtest.h>

#include <functional>

#include "online_exams/online_exam_ai_questions.h"
#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_manual_question.h"
#include "online_exams/online_exam_map_reading.h"
#include "online_exams/online_exam_passcode.h"
#include "online_exams/online_exam_submission.h"
#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "platform/core/json.h"
#include "online_exams/online_exam_test.h"

namespace {

class OnlineExamRecordsTest : public OnlineExamTest {};

QStringList keysOf(const Json &map) {
  QStringList keys;
  for (auto it = map.begin(); it != map.end(); ++it) keys << QString::fromStdString(it.key());
  return keys;
}

TEST_F(OnlineExamRecordsTest, AnExamDocumentRoundTripsWithItsDerivedKeys) {
  OnlineExamData exam = examBy(QStringLiteral("u1"));
  exam.id = QStringLiteral("ex1");
  exam.shareCode = QStringLiteral("VX-4821");
  exam.unitLabel = QStringLiteral("Unit 3");
  exam.passcode = online_exam_passcode::seal(QStringLiteral(" olive tree "));
  exam.createdAtIso = QStringLiteral("2026-12-15T08:30:00.000");
  const Json map = exam.toMap();
  EXPECT_EQ(
      keysOf(map).join(','),
      "id,shareCode,postDocId,title,description,gradeId,gradeTitle,unitLabel,teacherUid,teacherKey,teacherName,teacherPhoto,"
      "isVerifiedTeacher,visibility,passcode,timeLimitMinutes,shuffleQuestions,shuffleOptions,allowRetake,"
      "showAnswersAfterSubmit,isClosed,questionCount,totalMarks,questions,attemptsCount,averagePercent,topScoreName,"
      "topScorePercent,createdAt");
  EXPECT_EQ(map["questionCount"], 2);
  EXPECT_EQ(map["totalMarks"], 5);
  EXPECT_TRUE(map["teacherPhoto"].is_null());
  EXPECT_EQ(keysOf(map["questions"][0]).join(','),
            "id,type,prompt,options,correctIndex,correctAnswer,acceptableAnswers,marks,explanationAr,sourceLabel");
  // The class passcode is never stored in clear, and still opens the exam.
  EXPECT_FALSE(QString::fromUtf8(json::dump(map)).contains(QStringLiteral("olive tree")));
  const OnlineExamData back = OnlineExamData::fromMap(map, QStringLiteral("ex1"));
  EXPECT_EQ(back.toMap(), map);
  EXPECT_TRUE(back.passcodeMatches(QStringLiteral("olive tree ")));
  EXPECT_FALSE(back.passcodeMatches(QStringLiteral("Olive")));
  EXPECT_EQ(back.toSummary().toMap(), OnlineExamSummary::fromMap(back.toSummary().toMap()).toMap());
  EXPECT_TRUE(back.toSummary().hasPasscode);

  // The sealed form: the exam without a word of its answers, and its key beside it.
  exam.questions[0].explanationAr = QStringLiteral(u"الإجابة Paris");
  exam.questions[0].acceptableAnswers = {QStringLiteral("paris")};
  const Json sealed = exam.toPublicMap();
  EXPECT_EQ(keysOf(sealed["questions"][0]).join(','), "id,type,prompt,options,marks,sourceLabel");
  const OnlineExamData read = OnlineExamData::fromMap(sealed, QStringLiteral("ex1"));
  EXPECT_TRUE(read.answersSealed);
  EXPECT_FALSE(read.hasAnswerKey);
  EXPECT_FALSE(back.answersSealed) << "an exam stored with its answers inline";
  EXPECT_TRUE(back.hasAnswerKey);
  const OnlineExamData keyed = read.withAnswerKey(exam.answerKeyMap());
  EXPECT_TRUE(keyed.hasAnswerKey);
  EXPECT_EQ(keyed.questions, exam.questions);

  // An exam written before passcodes were sealed still opens with its clear one.
  OnlineExamData older;
  older.passcode = QStringLiteral("abc");
  EXPECT_TRUE(older.passcodeMatches(QStringLiteral(" abc")));
  OnlineExamData spaces;
  spaces.passcode = QStringLiteral("   ");
  EXPECT_FALSE(spaces.hasPasscode());
  EXPECT_TRUE(spaces.toMap()["passcode"].is_null());
  EXPECT_EQ(online_exam_passcode::seal(QStringLiteral("  ")), QString());
}

TEST_F(OnlineExamRecordsTest, ReadingIsTolerantButRefusesValuesOfTheWrongKind) {
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
  const Json loose = Json::parse(R"({"id": "stored", "timeLimitMinutes": 12.9, "averagePercent": 70,
      "showAnswersAfterSubmit": "false", "isClosed": "true", "teacherPhoto": null,
      "questions": [{"type": "essay", "marks": 0}, {"type": "TrueFalse", "marks": 35}, {"type": "shortAnswer"}, 7, "x",
                    {"type": "trueFalse", "options": [1, "b"], "correctIndex": 1.7, "acceptableAnswers": [" ", "ok "]}]})");
  const OnlineExamData exam = OnlineExamData::fromMap(loose, QString());
  EXPECT_EQ(exam.id, "stored");
  EXPECT_EQ(exam.title, QStringLiteral(u"اختبار إلكتروني"));
  EXPECT_EQ(exam.gradeTitle, QStringLiteral(u"جميع المراحل"));
  EXPECT_EQ(exam.teacherName, QStringLiteral(u"أستاذ المادة"));
  EXPECT_EQ(exam.timeLimitMinutes, 12);
  EXPECT_DOUBLE_EQ(exam.averagePercent, 70);
  EXPECT_TRUE(exam.showAnswersAfterSubmit);
  EXPECT_FALSE(exam.isClosed);
  EXPECT_FALSE(exam.teacherPhoto.has_value());
  EXPECT_EQ(exam.createdAtIso, QStringLiteral("2026-12-15T09:00:00.000"));
  EXPECT_EQ(exam.toMap()["createdAt"], "2026-12-15T09:00:00.000");
  ASSERT_EQ(exam.questions.size(), 4);
  EXPECT_EQ(exam.questions[0].type, OnlineExamQuestionType::mcq);
  EXPECT_EQ(exam.questions[0].marks, 1);
  EXPECT_EQ(exam.questions[1].type, OnlineExamQuestionType::mcq);
  EXPECT_EQ(exam.questions[1].marks, 20);
  EXPECT_EQ(exam.questions[2].type, OnlineExamQuestionType::shortAnswer);
  EXPECT_EQ(exam.questions[3].options, (QStringList{"1", "b"}));
  EXPECT_EQ(exam.questions[3].correctIndex, 1);
  EXPECT_EQ(exam.questions[3].acceptableAnswers, QStringList{"ok "});
  EXPECT_FALSE(OnlineExamData::fromMap(Json{{"showAnswersAfterSubmit", false}}, "e").showAnswersAfterSubmit);

  const char *refused[] = {R"({"timeLimitMinutes": "30"})", R"({"questions": {"a": 1}})",
                           R"({"questions": [{"options": "A"}]})", R"({"questions": [{"marks": "2"}]})"};
  for (const char *text : refused)
    EXPECT_THROW(OnlineExamData::fromMap(Json::parse(text), "e"), OnlineExamFormatError) << text;
  EXPECT_THROW(OnlineExamSubmission::fromMap(Json::parse(R"({"answers": [1]})")), OnlineExamFormatError);
  const OnlineExamSubmission s =
      OnlineExamSubmission::fromMap(Json::parse(R"({"id": "a", "answers": {"q1": 3, "q2": null}})"), "doc");
  EXPECT_EQ(s.id, "doc");
  EXPECT_EQ(s.answers.value("q1"), "3");
  EXPECT_EQ(s.answers.value("q2"), "");
  EXPECT_EQ(OnlineExamSubmission::fromMap(s.toMap()), s);
}

TEST_F(OnlineExamRecordsTest, AnswersAreJudgedByTheirNormalisedText) {
  OnlineExamQuestion mcq = question("m", OnlineExamQuestionType::mcq, {"Cairo", "Paris"}, 1);
  OnlineExamQuestion outOfRange = mcq;
  outOfRange.correctIndex = 7;
  outOfRange.correctAnswer = QStringLiteral("Cairo");
  OnlineExamQuestion shortAnswer = question("s", OnlineExamQuestionType::shortAnswer, {}, 0);
  shortAnswer.correctAnswer = QStringLiteral("colour / color");
  shortAnswer.acceptableAnswers = {QStringLiteral(u"It’s red")};
  const struct {
    const OnlineExamQuestion *q;
    std::optional<QString> answer;
    bool correct;
  } cases[] = {
      {&mcq, QStringLiteral("Paris"), true},
      {&mcq, QStringLiteral("  paris. "), true},
      {&mcq, QStringLiteral("PARIS!"), true},
      {&mcq, QStringLiteral("Par is"), false},
      {&mcq, std::nullopt, false},
      {&mcq, QStringLiteral("?!"), false},
      {&mcq, QStringLiteral("   "), false},
      {&outOfRange, QStringLiteral("cairo"), true},
      {&outOfRange, QStringLiteral("Paris"), false},
      {&shortAnswer, QStringLiteral("color"), true},
      {&shortAnswer, QStringLiteral("Colour."), true},
      {&shortAnswer, QStringLiteral("it's red"), true},
      {&shortAnswer, QStringLiteral("colour / color"), false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.q->isAnswerCorrect(c.answer), c.correct) << c.answer.value_or("<none>").toStdString();

  OnlineExamSubmission timed;
  const std::pair<int, const char *> durations[] = {{5, "00:05"}, {65, "01:05"}, {3600, "60:00"}};
  for (const auto &[seconds, text] : durations) {
    timed.durationSeconds = seconds;
    EXPECT_EQ(timed.formattedDuration(), text);
  }
}

TEST_F(OnlineExamRecordsTest, TheInvitationNamesTheCodeAndBothLinks) {
  Config::setForTesting(Json{{"endpoints", {{"webHost", "https://app.tarnavelo.example/"}}}});
  OnlineExamData exam = examBy("u1");
  exam.id = QStringLiteral("ex9");
  exam.shareCode = QStringLiteral("VX-1234");
  EXPECT_EQ(exam.webLink(), "https://app.tarnavelo.example/exam?id=ex9");
  EXPECT_EQ(exam.appDeepLink(), "tarnavelo://open?examId=ex9");
  const QString text = exam.buildShareMessage(QStringLiteral("Top score"));
  const QStringList lines = text.split('\n');
  EXPECT_EQ(lines[0], QStringLiteral(u"📝 اختبار إلكتروني تفاعلي عبر «Tarnavelo»"));
  EXPECT_EQ(lines[4], QStringLiteral(u"❓ عدد الأسئلة: سؤالان • الدرجة النهائية: 5 • ⏱️ المدة: 10 دقائق"));
  EXPECT_EQ(lines[6], QStringLiteral(u"🏆 Top score"));
  EXPECT_TRUE(lines.contains(QStringLiteral(u"🔑 كود الاختبار داخل التطبيق: VX-1234")));
  EXPECT_TRUE(lines.contains(exam.webLink()));
  EXPECT_EQ(lines.last(), QStringLiteral(u"تحدَّ زملاءك الآن واظهر في لوحة الشرف! 🚀"));
  OnlineExamData empty;
  EXPECT_TRUE(empty.buildShareMessage().contains(
      QStringLiteral(u"❓ عدد الأسئلة: 0 سؤال • الدرجة النهائية: 0 • ⏱️ بدون وقت محدد")));
}

// An AI entry is taken only whole: its key one of its options in the one answer form, its
// options distinct, its texts texts; every other entry is left out and counted by why.
TEST_F(OnlineExamRecordsTest, AnAiEntryIsTakenOnlyWhole) {
  using K = OnlineExamQuestionType;
  struct Case {
    const char *name;
    K kind;
    const char *entry;
    const char *key;  // the question's correctAnswer, or null when the entry is left out
    std::optional<AiItemFlaw> flaw;
  };
  const Case cases[] = {
      {"a key among the options", K::mcq,
       R"({"prompt": "He ___ home.", "correctAnswer": "went", "options": ["go", "went"]})", "went", std::nullopt},
      {"the key in the answer form", K::mcq,
       R"({"prompt": "P", "correctAnswer": " WENT. ", "options": ["go", "went"]})", "went", std::nullopt},
      {"options trimmed, blanks removed", K::mcq,
       R"({"prompt": "P", "correctAnswer": "b", "options": [" a ", "", "b"]})", "b", std::nullopt},
      {"a key not among the options", K::mcq,
       R"({"prompt": "He ___ home yesterday.", "correctAnswer": "went", "options": ["go", "goes"]})", nullptr,
       AiItemFlaw::keyNotAnOption},
      {"repeated options", K::mcq, R"({"prompt": "P", "correctAnswer": "a", "options": ["a", "A."]})", nullptr,
       AiItemFlaw::repeatedOption},
      {"one option", K::mcq, R"({"prompt": "P", "correctAnswer": "a", "options": ["a", " "]})", nullptr,
       AiItemFlaw::tooFewOptions},
      {"a number among the options", K::mcq, R"({"prompt": "P", "correctAnswer": "a", "options": ["a", 7]})", nullptr,
       AiItemFlaw::notText},
      {"a number for the key", K::shortAnswer, R"({"prompt": "P", "correctAnswer": 42})", nullptr, AiItemFlaw::notText},
      {"an object for the prompt", K::shortAnswer, R"({"prompt": {"text": "P"}, "correctAnswer": "a"})", nullptr,
       AiItemFlaw::notText},
      {"no prompt", K::shortAnswer, R"({"prompt": " ", "correctAnswer": "a"})", nullptr, AiItemFlaw::incomplete},
      {"a written answer as given", K::shortAnswer, R"({"prompt": "P", "correctAnswer": " He went. "})", "He went.",
       std::nullopt},
      {"TRUE", K::trueFalse, R"({"prompt": "P", "correctAnswer": "TRUE"})", "True", std::nullopt},
      {"false.", K::trueFalse, R"({"prompt": "P", "correctAnswer": "false."})", "False", std::nullopt},
      {"Not true is neither", K::trueFalse, R"({"prompt": "P", "correctAnswer": "Not true"})", nullptr,
       AiItemFlaw::notTrueOrFalse},
      {"a boolean for the answer", K::trueFalse, R"({"prompt": "P", "correctAnswer": true})", nullptr,
       AiItemFlaw::notText},
  };
  for (const Case &c : cases) {
    const Json answer{{"items", Json::array({Json::parse(c.entry)})}};
    const auto reading = online_exam_ai_questions::read(answer, c.kind, 77);
    EXPECT_TRUE(reading.hadEntries) << c.name;
    if (!c.key) {
      EXPECT_TRUE(reading.questions.isEmpty()) << c.name;
      ASSERT_EQ(reading.leftOut.count(), 1) << c.name;
      EXPECT_EQ(reading.leftOut.count(*c.flaw), 1) << c.name;
      continue;
    }
    ASSERT_EQ(reading.questions.size(), 1) << c.name;
    const OnlineExamQuestion &q = reading.questions.front();
    EXPECT_TRUE(reading.leftOut.isEmpty()) << c.name;
    EXPECT_EQ(q.correctAnswer, QString::fromUtf8(c.key)) << c.name;
    if (c.kind != K::shortAnswer) EXPECT_EQ(q.options.value(q.correctIndex), q.correctAnswer) << c.name;
  }

  // Ids keep the entries' positions, left-out ones counted; the sentence says how many and why.
  const Json answer = Json::parse(R"({"items": [
      {"prompt": "A", "correctAnswer": "x", "options": ["a", "b"]}, 5,
      {"prompt": "B", "correctAnswer": "x", "options": ["x", "x"]},
      {"prompt": "C", "correctAnswer": "nothing", "options": ["a", "b"]},
      {"prompt": "Last", "correctAnswer": "B.", "options": ["a", "b"]}]})");
  const auto reading = online_exam_ai_questions::read(answer, OnlineExamQuestionType::mcq, 77);
  ASSERT_EQ(reading.questions.size(), 1);
  EXPECT_EQ(reading.questions[0].id, "ai_77_4");
  EXPECT_EQ(reading.questions[0].correctAnswer, "b");
  EXPECT_EQ(reading.leftOut.sentence(arabic_nouns::question),
            QStringLiteral(u"تُرك 3 أسئلة من رد الذكاء الاصطناعي: 1 لأن الخيارات مكررة، و2 لأن الإجابة ليست بين"
                           u" الخيارات."));
  EXPECT_FALSE(online_exam_ai_questions::read(Json::object(), OnlineExamQuestionType::mcq, 1).hadEntries);
  EXPECT_THROW(online_exam_ai_questions::read(Json{{"items", "x"}}, OnlineExamQuestionType::mcq, 1),
               OnlineExamFormatError);
}

TEST_F(OnlineExamRecordsTest, TheManualEditorSavesWhatTheTeacherMarked) {
  OnlineExamManualDraft mcq;
  mcq.prompt = QStringLiteral(" Capital? ");
  mcq.options = {QStringLiteral("Cairo"), QString(), QStringLiteral(" Paris "), QString()};
  mcq.markedChoice = 2;
  const auto saved = mcq.save("man_1");
  ASSERT_TRUE(saved.question);
  EXPECT_EQ(saved.question->options, (QStringList{"Cairo", "Paris"}));
  EXPECT_EQ(saved.question->correctIndex, 1);
  EXPECT_EQ(saved.question->correctAnswer, "Paris");
  EXPECT_EQ(saved.question->sourceLabel, QStringLiteral(u"سؤال معلم"));

  OnlineExamManualDraft emptyMark = mcq;
  emptyMark.markedChoice = 1;
  EXPECT_FALSE(emptyMark.save("x").question) << "a mark on an empty row asks the teacher instead of guessing";
  OnlineExamManualDraft oneOption = mcq;
  oneOption.options = {QStringLiteral("only"), {}, {}, {}};
  EXPECT_EQ(oneOption.save("x").message, QStringLiteral(u"أدخل اختيارين على الأقل للسؤال"));
  OnlineExamManualDraft noPrompt = mcq;
  noPrompt.prompt = QStringLiteral("  ");
  EXPECT_FALSE(noPrompt.save("x").question);
  EXPECT_TRUE(noPrompt.save("x").message.isEmpty());

  OnlineExamManualDraft tf = mcq;
  tf.markedChoice = 3;
  tf.setKind(OnlineExamQuestionType::trueFalse);
  EXPECT_EQ(tf.markedChoice, 0);
  EXPECT_EQ(tf.save("x").question->correctAnswer, "True");

  OnlineExamManualDraft shortAnswer;
  shortAnswer.kind = OnlineExamQuestionType::shortAnswer;
  shortAnswer.prompt = QStringLiteral("Yesterday he ___ (go)");
  EXPECT_EQ(shortAnswer.save("x").message, QStringLiteral(u"أدخل الإجابة الصحيحة النموذجية"));
  shortAnswer.modelAnswer = QStringLiteral(" went ");
  shortAnswer.alternatives = QStringLiteral("goes / go |  ");
  const OnlineExamQuestion q = *shortAnswer.save("x").question;
  EXPECT_EQ(q.correctAnswer, "went");
  EXPECT_EQ(q.acceptableAnswers, (QStringList{"goes", "go"}));
  EXPECT_EQ(OnlineExamManualDraft::fromQuestion(q).alternatives, "goes | go");

  OnlineExamQuestion five = question("b1", OnlineExamQuestionType::mcq, {"a", "b", "c", "d", "e"}, 1);
  const OnlineExamManualDraft edited = OnlineExamManualDraft::fromQuestion(five);
  EXPECT_EQ(edited.save("b1").question->options.size(), 4);
  EXPECT_EQ(edited.save("b1").question->id, "b1");
}

// Too long a text keeps the editor open with a sentence naming the text and both counts; a
// text of exactly the limit saves. The exam's own check names the question it stops at.
TEST_F(OnlineExamRecordsTest, OutsizedTextsAreRefusedNeverCut) {
  OnlineExamManualDraft base;
  base.prompt = QStringLiteral("Capital?");
  base.options = {QStringLiteral("Cairo"), QStringLiteral("Paris"), QString(), QString()};
  const struct {
    const char *what;
    qsizetype most;
    std::function<void(OnlineExamManualDraft &, const QString &)> set;
    QString named;
  } cases[] = {
      {"prompt", kQuestionPromptMaxChars, [](OnlineExamManualDraft &d, const QString &t) { d.prompt = t; },
       QStringLiteral(u"نص السؤال")},
      {"option", kQuestionOptionMaxChars, [](OnlineExamManualDraft &d, const QString &t) { d.options[1] = t; },
       QStringLiteral(u"نص الاختيار")},
      {"explanation", kQuestionExplanationMaxChars,
       [](OnlineExamManualDraft &d, const QString &t) { d.explanation = t; }, QStringLiteral(u"شرح الإجابة")},
  };
  for (const auto &c : cases) {
    OnlineExamManualDraft over = base, fits = base;
    c.set(over, QString(c.most + 1, QLatin1Char('x')));
    c.set(fits, QString(c.most, QLatin1Char('x')));
    const auto refused = over.save("x");
    EXPECT_FALSE(refused.question) << c.what;
    EXPECT_TRUE(refused.message.startsWith(c.named)) << c.what << ": " << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains(QString::number(c.most + 1)) &&
                refused.message.contains(QString::number(c.most)))
        << c.what;
    EXPECT_TRUE(fits.save("x").question) << c.what;
  }

  OnlineExamData exam;
  exam.questions = {*base.save("q1").question, *base.save("q2").question};
  EXPECT_TRUE(exam.textLengthRefusal().isEmpty());
  exam.questions[1].options[0] = QString(kQuestionOptionMaxChars + 1, QLatin1Char('o'));
  EXPECT_TRUE(exam.textLengthRefusal().startsWith(QStringLiteral(u"السؤال 2: ")))
      << exam.textLengthRefusal().toStdString();
  exam.questions[1].options[0] = QStringLiteral("Cairo");
  exam.title = QString(kExamTitleMaxChars + 1, QLatin1Char('t'));
  EXPECT_TRUE(exam.textLengthRefusal().startsWith(QStringLiteral(u"عنوان الاختبار")));
}

}  // namespace
