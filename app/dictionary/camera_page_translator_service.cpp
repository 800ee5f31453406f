#include "dictionary/camera_page_translator_service.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "platform/core/http_client.h"
#include "dictionary/dictionary_log.h"
#include "services/gemini_proxy_service.h"

namespace {

QUrl pageTranslatorFallbackUrl() {
  QUrl url(Config::value(QStringLiteral("endpoints.chatFallback")));
  if (!url.isValid() || url.host().isEmpty() ||
      (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
    return {};
  QString path = url.path();
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  url.setPath(path + QStringLiteral("/openai"));
  return url;
}

QCoro::Task<std::optional<Json>> pageTranslatorFallback(QString base64) {
  const QUrl url = pageTranslatorFallbackUrl();
  if (url.isEmpty()) co_return std::nullopt;
  Json content = Json::array();
  content.push_back({{"type", "text"}, {"text", json::toStd(CameraPageTranslatorService::instruction())}});
  content.push_back({{"type", "image_url"}, {"image_url", {{"url", "data:image/jpeg;base64," + json::toStd(base64)}}}});
  Json message = Json::object();
  message["role"] = "user";
  message["content"] = content;
  Json body = Json::object();
  body["model"] = "openai";
  body["response_format"] = {{"type", "json_object"}};
  body["messages"] = Json::array({message});
  HttpRequestOptions options;
  options.timeoutMs = Clock::scaled(CameraPageTranslatorService::fallbackTimeoutMs);
  options.maxBytes = 4 * 1024 * 1024;
  const HttpResponse response = co_await HttpClient::postJson(url, body, options);
  if (response.status != 200) {
    if (!response.error.isEmpty())
      qCWarning(lcDictionary).noquote() << QStringLiteral("Fallback vision notice: ") + response.error;
    co_return std::nullopt;
  }
  const std::optional<Json> answer = response.json();
  if (!answer || !answer->is_object()) co_return std::nullopt;
  const auto choices = answer->find("choices");
  if (choices == answer->end() || !choices->is_array() || choices->empty() || !(*choices)[0].is_object())
    co_return std::nullopt;
  const auto message2 = (*choices)[0].find("message");
  if (message2 == (*choices)[0].end() || !message2->is_object()) co_return std::nullopt;
  const auto text = message2->find("content");
  if (text == message2->end() || !text->is_string()) co_return std::nullopt;
  co_return CameraPageTranslatorService::parseFencedObject(json::toQ(text->get<std::string>()));
}

QStringList pageTranslatorModels() {
  return {QStringLiteral("gemini-3.5-flash-lite"), QStringLiteral("gemini-3.1-flash-lite"),
          QStringLiteral("gemini-flash-lite-latest")};
}

}  // namespace

QString CameraPageTranslatorService::instruction() {
  return QStringList{
      QStringLiteral(
          "You are an expert English-Arabic educational translator. Analyze this educational book/page image:"),
      QStringLiteral("1. Extract all English text accurately and completely."),
      QStringLiteral("2. Provide a precise, natural Arabic translation for the extracted text."),
      QStringLiteral(
          "3. Extract 4 to 8 key educational vocabulary words found on this page with their Arabic meaning and phonetic pronunciation."),
      QStringLiteral("4. If there are important grammar points on the page, summarize them briefly."),
      QString(),
      QStringLiteral("Respond strictly in valid JSON format:"),
      QStringLiteral(
          u"{\n  \"extractedText\": \"full english text here\",\n  \"arabicTranslation\": \"full arabic translation here\",\n"
          u"  \"vocabulary\": [\n    {\"word\": \"word1\", \"ar\": \"معنى1\", \"phonetic\": \"/.../\"},\n"
          u"    {\"word\": \"word2\", \"ar\": \"معنى2\", \"phonetic\": \"/.../\"}\n  ],\n"
          u"  \"grammarNotes\": \"brief grammar summary in Arabic if any\"\n}\n"),
  }
      .join(QLatin1Char('\n'));
}

bool CameraPageTranslatorService::isConfigured() {
  return GeminiProxyService::isConfigured() || !pageTranslatorFallbackUrl().isEmpty();
}

std::optional<Json> CameraPageTranslatorService::parseFencedObject(const QString &content) {
  static const QRegularExpression leading(QStringLiteral("^```json\\s*"));
  static const QRegularExpression trailing(QStringLiteral("\\s*```$"));
  QString text = content;
  text.remove(leading).remove(trailing);
  text = text.trimmed();
  if (text.isEmpty()) return std::nullopt;
  std::optional<Json> parsed = json::parse(text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return parsed;
}

QStringList CameraPageTranslatorService::acceptedImageTypes() {
  return {QStringLiteral("image/jpeg"), QStringLiteral("image/png"), QStringLiteral("image/webp")};
}

QCoro::Task<AiReading<Json>> CameraPageTranslatorService::translatePageImage(QByteArray imageBytes) {
  const QString base64 = QString::fromLatin1(imageBytes.toBase64());
  AiReading<Json> reading;
  if (GeminiProxyService::isConfigured()) {
    Json parts = Json::array();
    parts.push_back({{"text", json::toStd(instruction())}});
    parts.push_back({{"inline_data", {{"mime_type", "image/jpeg"}, {"data", json::toStd(base64)}}}});
    Json contents = Json::array({Json{{"parts", parts}}});
    GeminiRequestOptions options;
    options.generationConfig = Json{{"responseMimeType", "application/json"}, {"temperature", 0.2}};
    options.timeoutMs = proxyTimeoutMs;
    const GeminiReply reply = co_await GeminiProxyService::ask(contents, pageTranslatorModels(), options);
    reading.failure = reply.failure;
    reading.refusal = ai_answer_bounds::refusal(reply, answerBounds);
    if (!reading.refusal.isEmpty()) {
      reading.answered = true;
      co_return reading;
    }
    if (reply.text) {
      QString reason;
      const std::optional<Json> parsed = json::parse(*reply.text, &reason);
      if (parsed && parsed->is_object()) {
        reading.answered = true;
        reading.value = parsed;
        co_return reading;
      }
      qCWarning(lcDictionary).noquote() << QStringLiteral("Gemini vision proxy notice: ") +
                                               (parsed ? QStringLiteral("not an object") : reason);
      reading.failure = GeminiFailure::unreadable;
    }
  }
  const std::optional<Json> fallback = co_await pageTranslatorFallback(base64);
  if (!fallback) {
    // Why the fallback gave nothing is not told apart: its failure is the general one.
    if (!pageTranslatorFallbackUrl().isEmpty())
      reading.failure = GeminiFailure::unreachable;
    else if (!GeminiProxyService::isConfigured())
      reading.failure = GeminiFailure::notConfigured;
    co_return reading;
  }
  reading.answered = true;
  reading.refusal = ai_answer_bounds::refusal(*fallback, answerBounds);
  if (reading.refusal.isEmpty()) reading.value = fallback;
  co_return reading;
}
