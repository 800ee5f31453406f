#include "support/fake_ai_proxy.h"

#include "platform/core/config.h"

FakeAiProxy::FakeAiProxy() {
  Config::setForTesting(
      Json{{"endpoints", {{"aiProxy", json::toStd(endpoint_.url().toString())}}}, {"ai", {{"clientTag", clientTag}}}});
}

void FakeAiProxy::answerText(const QString &text) { answerJson(Json{{"text", json::toStd(text)}}); }

void FakeAiProxy::answerJson(const Json &body, int status) {
  endpoint_.respondJson(QString::fromLatin1(path), body, status);
}

void FakeAiProxy::answerRaw(const QByteArray &body, int status) {
  endpoint_.respondText(QString::fromLatin1(path), body, status);
}

void FakeAiProxy::stall() { endpoint_.stall(QString::fromLatin1(path)); }

std::optional<Json> FakeAiProxy::lastBody() const {
  const auto request = endpoint_.lastRequest(QString::fromLatin1(path));
  if (!request) return std::nullopt;
  return json::parse(request->body);
}

QString FakeAiProxy::lastPrompt() const {
  const std::optional<Json> body = lastBody();
  if (!body) return {};
  try {
    return json::asText(body->at("contents").at(0).at("parts").at(0).at("text"));
  } catch (...) {
    return {};
  }
}
