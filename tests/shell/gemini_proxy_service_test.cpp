#include <gtest/gtest.h>

#include "platform/core/config.h"
#include "platform/core/log.h"
#include "services/gemini_proxy_service.h"
#include "support/coro.h"
#include "support/fake_ai_proxy.h"
#include "support/test_root.h"

namespace {

class GeminiProxyTest : public PlatformTest {
 protected:
  void SetUp() override {
    logging::setSinkForTesting([this](const QString &line) { lines << line; });
  }

  std::optional<QString> ask(GeminiRequestOptions options = {}) {
    return runTask(GeminiProxyService::generateText(turns(), models(), std::move(options)));
  }
  static Json turns() { return Json::array({Json{{"parts", Json::array({Json{{"text", "Write one line."}}})}}}); }
  static QStringList models() { return {QStringLiteral("gemini-2.5-flash"), QStringLiteral("gemini-2.0-flash")}; }
  QString allLines() const { return lines.join(QLatin1Char('\n')); }

  QStringList lines;
};

TEST_F(GeminiProxyTest, PostsTheCallersTurnsAndModelsWithTheClientTag) {
  FakeAiProxy proxy;
  proxy.answerText(QStringLiteral("A line."));

  EXPECT_EQ(ask(), QStringLiteral("A line.")) << allLines().toStdString();
  ASSERT_TRUE(proxy.lastBody());

  const auto request = proxy.endpoint().lastRequest(QString::fromLatin1(FakeAiProxy::path));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->method, "POST");
  EXPECT_EQ(request->headers.value("content-type"), "application/json; charset=utf-8");
  EXPECT_EQ(request->headers.value("x-vespra-client"), FakeAiProxy::clientTag);
  const Json body = *proxy.lastBody();
  EXPECT_EQ(body, (Json{{"models", {"gemini-2.5-flash", "gemini-2.0-flash"}}, {"contents", turns()}}))
      << "without the optional members the body holds exactly models and contents";

  ask({.systemInstruction = Json{{"parts", {{{"text", "Be brief."}}}}},
       .generationConfig = Json{{"temperature", 0.2}}});
  const Json withOptions = *proxy.lastBody();
  QStringList keys;
  for (const auto &[key, value] : withOptions.items()) keys << QString::fromStdString(key);
  EXPECT_EQ(keys, (QStringList{"models", "contents", "system_instruction", "generationConfig"}));
}

TEST_F(GeminiProxyTest, ReadsTheTextOrTheFirstCandidateAndOtherwiseNothing) {
  const Json candidate = Json{{"candidates", {{{"content", {{"parts", {{{"text", "from candidate"}}}}}}}}}};
  struct Case {
    const char *name;
    Json answer;
    std::optional<QString> text;
    const char *logged;  // the start of the one debug line, or null for none
  };
  Json textAndCandidate = candidate;
  textAndCandidate["text"] = "top level";
  Json emptyTextAndCandidate = candidate;
  emptyTextAndCandidate["text"] = "";
  const Case cases[] = {
      {"text wins over candidates", textAndCandidate, QStringLiteral("top level"), nullptr},
      {"empty text falls to the candidate", emptyTextAndCandidate, QStringLiteral("from candidate"), nullptr},
      {"an object is no text", Json{{"text", {{"text", "hi"}}}}, std::nullopt, "Gemini proxy error: "},
      {"a part's number is no text", Json{{"candidates", {{{"content", {{"parts", {{{"text", 42}}}}}}}}}}, std::nullopt,
       "Gemini proxy error: "},
      {"fences are kept", Json{{"text", "```json\n{}\n```"}}, QStringLiteral("```json\n{}\n```"), nullptr},
      {"white space is an answer", Json{{"text", "  "}}, QStringLiteral("  "), nullptr},
      {"no text anywhere", Json{{"other", 1}}, std::nullopt, nullptr},
      {"a null part text", Json{{"candidates", {{{"content", {{"parts", {{{"text", nullptr}}}}}}}}}}, std::nullopt,
       nullptr},
      {"empty candidates", Json{{"candidates", Json::array()}}, std::nullopt, "Gemini proxy error: "},
      {"empty parts", Json{{"candidates", {{{"content", {{"parts", Json::array()}}}}}}}, std::nullopt,
       "Gemini proxy error: "},
      {"a candidate that is text", Json{{"candidates", {"plain"}}}, std::nullopt, "Gemini proxy error: "},
      {"a list, not an object", Json::array({1, 2}), std::nullopt, "Gemini proxy error: "},
  };
  for (const Case &c : cases) {
    FakeAiProxy proxy;
    proxy.answerJson(c.answer);
    lines.clear();
    EXPECT_EQ(ask(), c.text) << c.name;
    if (c.logged) {
      ASSERT_EQ(lines.size(), 1) << c.name;
      EXPECT_TRUE(lines.first().startsWith(QString::fromLatin1(c.logged)))
          << c.name << ": " << lines.first().toStdString();
    } else {
      EXPECT_TRUE(lines.isEmpty()) << c.name << ": " << allLines().toStdString();
    }
  }
}

// Each failure gives no text, one line, and says which failure it was, so a screen can tell it.
TEST_F(GeminiProxyTest, FailuresGiveNothingAndOneLine) {
  struct Case {
    const char *name;
    QByteArray body;
    int status;
    QString logged;
    GeminiFailure failure;
  };
  const Case cases[] = {
      {"server error", "upstream down", 500, QStringLiteral("Gemini proxy returned 500: upstream down"),
       GeminiFailure::serverError},
      {"a redirect", "<html>Moved</html>", 302, QStringLiteral("Gemini proxy returned 302: <html>Moved</html>"),
       GeminiFailure::serverError},
      {"empty 200", "", 200, QStringLiteral("Gemini proxy returned 200: "), GeminiFailure::noText},
      {"malformed JSON", "{\"text\": ", 200, QStringLiteral("Gemini proxy error: the answer is not JSON"),
       GeminiFailure::unreadable},
      {"an HTML page", "<html><body>Sign in</body></html>", 200,
       QStringLiteral("Gemini proxy error: the answer is not JSON"), GeminiFailure::unreadable},
      {"malformed UTF-8", "{\"text\": \"\xC3\x28\"}", 200, QStringLiteral("Gemini proxy error: the answer is not JSON"),
       GeminiFailure::unreadable},
      {"a number for the text", "{\"text\": 42}", 200,
       QStringLiteral("Gemini proxy error: the answer's text is not a text"), GeminiFailure::unreadable},
  };
  for (const Case &c : cases) {
    FakeAiProxy proxy;
    proxy.answerRaw(c.body, c.status);
    lines.clear();
    const GeminiReply reply = runTask(GeminiProxyService::ask(turns(), models()));
    EXPECT_EQ(reply.text, std::nullopt) << c.name;
    EXPECT_EQ(reply.failure, c.failure) << c.name;
    EXPECT_FALSE(GeminiProxyService::failureReason(reply.failure).isEmpty()) << c.name;
    EXPECT_EQ(lines, QStringList{c.logged}) << c.name;
  }
}

TEST_F(GeminiProxyTest, ATimeOutOrAnOverSizeAnswerGivesNothing) {
  FakeAiProxy slow;
  slow.stall();
  EXPECT_EQ(runTask(GeminiProxyService::ask(turns(), models(), {.timeoutMs = 300})).failure, GeminiFailure::timedOut);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Gemini proxy error: timeout"))) << lines.first().toStdString();

  FakeAiProxy huge;
  huge.answerText(QString(GeminiProxyService::maxAnswerBytes, QLatin1Char('a')));
  lines.clear();
  EXPECT_EQ(runTask(GeminiProxyService::ask(turns(), models())).failure, GeminiFailure::tooLarge);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines.first().contains(QStringLiteral("larger than"))) << lines.first().toStdString();
}

TEST_F(GeminiProxyTest, LogLinesNeverCarryTheClientTagOrTheAddress) {
  FakeAiProxy proxy;
  const QString address = proxy.endpoint().url().toString();
  proxy.answerRaw(QByteArray("refused client ") + FakeAiProxy::clientTag + " at " + address.toUtf8(), 403);
  ask();
  proxy.endpoint().server().close();  // no connection at all
  EXPECT_EQ(runTask(GeminiProxyService::ask(turns(), models())).failure, GeminiFailure::unreachable);
  ASSERT_EQ(lines.size(), 2);
  for (const QString &line : lines) {
    EXPECT_FALSE(line.contains(QString::fromLatin1(FakeAiProxy::clientTag))) << line.toStdString();
    EXPECT_FALSE(line.contains(proxy.endpoint().url().host() + QLatin1Char(':'))) << line.toStdString();
  }
  EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Gemini proxy returned 403: refused client ***")));
}

TEST_F(GeminiProxyTest, WithoutUsableSettingsNothingIsSent) {
  FakeAiProxy proxy;
  proxy.answerText(QStringLiteral("unused"));
  const QString loopback = proxy.endpoint().url().toString();
  struct Case {
    QString address, tag;
    bool configured;
    bool unusable = false;  // said to be an unusable address rather than a missing one
  };
  const Case cases[] = {
      {loopback, QStringLiteral("tag"), true},
      {QStringLiteral("https://ai.example.org"), QStringLiteral("tag"), true},
      {QString(), QStringLiteral("tag"), false},
      {loopback, QString(), false},
      {QStringLiteral("http://ai.example.org"), QStringLiteral("tag"), false,
       true},  // the tag would travel in the clear
      {QStringLiteral("https://user:secret@ai.example.org"), QStringLiteral("tag"), false, true},
      {QStringLiteral("ftp://ai.example.org"), QStringLiteral("tag"), false, true},
      {QStringLiteral("file:///srv/ai"), QStringLiteral("tag"), false, true},
  };
  const QString unusableWords = QStringLiteral(u"ليس عنواناً صالحاً للاستخدام");
  for (const Case &c : cases) {
    Config::setForTesting(
        Json{{"endpoints", {{"aiProxy", json::toStd(c.address)}}}, {"ai", {{"clientTag", json::toStd(c.tag)}}}});
    EXPECT_EQ(GeminiProxyService::isConfigured(), c.configured) << c.address.toStdString();
    EXPECT_EQ(GeminiProxyService::notConfiguredMessage().contains(unusableWords), c.unusable)
        << c.address.toStdString();
  }
  Config::setForTesting(Json{{"endpoints", {{"aiProxy", "https://ai.example.org/other?x=1"}}}});
  EXPECT_EQ(GeminiProxyService::endpoint(), QUrl(QStringLiteral("https://ai.example.org/api/gemini")));

  Config::setForTesting(Json::object());
  lines.clear();
  EXPECT_EQ(ask(), std::nullopt);
  EXPECT_EQ(proxy.requestCount(), 0);
  EXPECT_EQ(lines.size(), 1);
  EXPECT_FALSE(GeminiProxyService::notConfiguredMessage().isEmpty());
}

}  // namespace
