// The AI proxy of a test: a fake endpoint on 127.0.0.1 that the deployment settings point at,
// with helpers to answer as the proxy does ({"text": ...}) and to read what the app sent.
#pragma once
#include <QString>
#include <optional>

#include "support/fake_http_endpoint.h"

class FakeAiProxy {
 public:
  static constexpr const char *clientTag = "test-desk-client";
  static constexpr const char *path = "/api/gemini";

  FakeAiProxy();  // the settings name it from now on (other settings are dropped)

  // The model's answer text, wrapped as the proxy returns it.
  void answerText(const QString &text);
  void answerJson(const Json &body, int status = 200);
  void answerRaw(const QByteArray &body, int status = 200);
  void stall();

  FakeHttpEndpoint &endpoint() { return endpoint_; }
  int requestCount() const { return static_cast<int>(endpoint_.requestsTo(QString::fromLatin1(path)).size()); }
  // The last request's JSON body, and the text of its first part (the prompt).
  std::optional<Json> lastBody() const;
  QString lastPrompt() const;

 private:
  FakeHttpEndpoint endpoint_;
};
