#include <gtest/gtest.h>

#include "exam_ai/gemini_exam_service.h"
#include "platform/core/log.h"
#include "support/coro.h"
#include "support/fake_ai_proxy.h"
#include "support/test_root.h"

namespace {

class GeminiExamServiceTest : public PlatformTest {
 protected:
  void SetUp() override {
    logging::setSinkForTesting([this](const QString &line) { lines << line; });
  }
  static AiReading<Json> fullExamReading() {
    return runTask(GeminiExamService::generateFullExam(QStringLiteral("Hello! 6"), QStringLiteral("challenge"),
                                                       QStringLiteral("p6"), QStringLiteral(u"الصف السادس الابتدائي"),
                                                       QStringLiteral("Food")));
  }
  static std::optional<Json> fullExam() { return fullExamReading().value; }
  QStringList lines;
};

TEST_F(GeminiExamServiceTest, AsksForJsonWithTheWholeExamPromptAndReadsTheObject) {
  FakeAiProxy proxy;
  proxy.answerText(QStringLiteral("{\"unitTitle\": \"Food\"}"));

  EXPECT_EQ(fullExam(), (Json{{"unitTitle", "Food"}}));

  const Json body = *proxy.lastBody();
  EXPECT_EQ(body["models"], (Json{"gemini-3.5-flash-lite", "gemini-3.1-flash-lite", "gemini-flash-lite-latest"}));
  EXPECT_EQ(body["generationConfig"], (Json{{"responseMimeType", "application/json"}, {"temperature", 0.2}}));
  EXPECT_FALSE(body.contains("system_instruction"));
  ASSERT_EQ(body["contents"].size(), 1u);
  EXPECT_FALSE(body["contents"][0].contains("role")) << "one single turn leaves the role out";
  EXPECT_EQ(proxy.lastPrompt(), GeminiExamService::fullExamPrompt(
                                    QStringLiteral("Hello! 6"), QStringLiteral("challenge"), QStringLiteral("p6"),
                                    QStringLiteral(u"الصف السادس الابتدائي"), QStringLiteral("Food")));
}

TEST_F(GeminiExamServiceTest, AnswersThatAreNotOneJsonObjectGiveNothing) {
  struct Case {
    const char *name;
    QString text;
    std::optional<Json> result;
    QString logged;
  };
  const Case cases[] = {
      {"fenced JSON", QStringLiteral("```json\n{\"a\": 1}\n```"), std::nullopt,
       QStringLiteral("Gemini full exam parse failed: the answer is not valid JSON")},
      {"one object with blanks around it", QStringLiteral("\n {\"a\": 1} \n"), Json{{"a", 1}}, {}},
      {"a list", QStringLiteral("[1, 2]"), std::nullopt,
       QStringLiteral("Gemini full exam parse failed: the answer is not a JSON object")},
      {"prose", QStringLiteral("Here is your exam!"), std::nullopt,
       QStringLiteral("Gemini full exam parse failed: the answer is not valid JSON")},
      {"a fence around prose", QStringLiteral("```\nnot json\n```"), std::nullopt,
       QStringLiteral("Gemini full exam parse failed: the answer is not valid JSON")},
  };
  for (const Case &c : cases) {
    FakeAiProxy proxy;
    proxy.answerText(c.text);
    lines.clear();
    EXPECT_EQ(fullExam(), c.result) << c.name;
    EXPECT_EQ(lines, c.logged.isEmpty() ? QStringList() : QStringList{c.logged}) << c.name;
  }

  FakeAiProxy failing;
  failing.answerRaw("down", 500);
  lines.clear();
  EXPECT_EQ(fullExam(), std::nullopt);
  EXPECT_EQ(lines, QStringList{QStringLiteral("Gemini proxy returned 500: down")}) << "the client logs it, once";
}

TEST_F(GeminiExamServiceTest, OneBlockUsesItsOwnPromptAndTemperature) {
  FakeAiProxy proxy;
  proxy.answerText(QStringLiteral("{\"title\": \"Choose\", \"items\": []}"));
  const auto block = runTask(GeminiExamService::generateCustomQuestionBlock(
                                 QStringLiteral("Grade 5"), 4, QStringLiteral("trueFalse"), QStringLiteral("Pets")))
                         .value;
  ASSERT_TRUE(block);
  EXPECT_EQ((*block)["title"], "Choose");
  EXPECT_EQ((*proxy.lastBody())["generationConfig"]["temperature"], 0.25);
  EXPECT_TRUE(
      proxy.lastPrompt().startsWith(QStringLiteral("You are an expert Egyptian English teacher and test author.")));

  proxy.answerText(QStringLiteral("\"just text\""));
  lines.clear();
  EXPECT_EQ(runTask(GeminiExamService::generateCustomQuestionBlock(QStringLiteral("Grade 5"), 4, QStringLiteral("mcq"),
                                                                   QStringLiteral("Pets")))
                .value,
            std::nullopt);
  EXPECT_EQ(lines, QStringList{QStringLiteral("Gemini custom question failed: the answer is not a JSON object")});
}

// An answer of twenty thousand questions, or one passage of a book, is refused before it is read:
// nothing of it reaches the exam, and the reason is said.
TEST_F(GeminiExamServiceTest, AnAnswerPastWhatAnExamHoldsIsRefusedUnread) {
  FakeAiProxy proxy;
  QStringList items;
  for (int i = 0; i < 20000; ++i) items << QStringLiteral("{\"q\": \"Question %1\"}").arg(i);
  proxy.answerText(QStringLiteral("{\"q2_mcqs\": [") + items.join(QLatin1Char(',')) + QStringLiteral("]}"));
  AiReading<Json> reading = fullExamReading();
  EXPECT_TRUE(reading.answered);
  EXPECT_FALSE(reading.value);
  EXPECT_TRUE(reading.refusal.contains(QStringLiteral(u"أطول مما تتسع له"))) << reading.refusal.toStdString();

  proxy.answerText(QStringLiteral("{\"q2_mcqs\": [") + items.mid(0, 61).join(QLatin1Char(',')) + QStringLiteral("]}"));
  reading = fullExamReading();
  EXPECT_TRUE(reading.refusal.contains(QStringLiteral(u"قائمة من 61 عنصر"))) << reading.refusal.toStdString();

  proxy.answerText(QStringLiteral("{\"q5_comprehension\": {\"passage\": \"%1\"}}").arg(QString(4001, u'w')));
  reading = fullExamReading();
  EXPECT_TRUE(reading.refusal.contains(QStringLiteral(u"نص من 4001 حرف"))) << reading.refusal.toStdString();
}

}  // namespace
