// The one client through which the app asks a generative model for text: one POST to the AI
// proxy of the deployment, which forwards it to the models named in the request. It never
// throws; every failure ends as nothing after one debug line, and each caller decides its own
// fallback. The proxy address ("endpoints.aiProxy") and the client tag ("ai.clientTag") are
// deployment settings; without them AI is not set up and no request is sent.
#pragma once
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "platform/core/json.h"

// Why the proxy gave no text, so a screen can say what went wrong rather than answer as if
// nothing had been asked.
enum class GeminiFailure {
  none,           // the text came
  notConfigured,  // no usable proxy address or client tag: nothing was sent
  unreachable,    // no connection to the proxy
  timedOut,       // no answer within the time allowed
  serverError,    // a status other than 200 (a failure page, a redirect)
  unreadable,     // a body that is not the proxy's JSON (an HTML page, cut JSON)
  noText,         // an answer that holds no text
  tooLarge,       // an answer longer than the client reads
};

// What the proxy gave: the answer text, or nothing and why. An answer longer than the client
// reads is told apart, so the screen can say it was too large rather than blame the network.
struct GeminiReply {
  std::optional<QString> text;
  bool tooLarge = false;
  GeminiFailure failure = GeminiFailure::none;
};

struct GeminiRequestOptions {
  std::optional<Json> systemInstruction;  // {"parts": [{"text": ...}]}
  std::optional<Json> generationConfig;   // {"temperature": ..., "responseMimeType": ...}
  int timeoutMs = 28000;                  // the whole request
};

class GeminiProxyService {
 public:
  static constexpr int defaultTimeoutMs = 28000;
  // An answer longer than this is refused: no caller asks for more than a whole exam.
  static constexpr qint64 maxAnswerBytes = 4 * 1024 * 1024;

  // contents: the caller's list of turns, forwarded unchanged; models in the caller's order.
  // The answer text exactly as received (not trimmed, fences kept), or nothing.
  static QCoro::Task<std::optional<QString>> generateText(Json contents, QStringList models,
                                                          GeminiRequestOptions options = {});
  // The same request, with an answer refused for its size told apart from no answer.
  static QCoro::Task<GeminiReply> ask(Json contents, QStringList models, GeminiRequestOptions options = {});

  // Whether the deployment names a usable proxy address and client tag.
  static bool isConfigured();
  // An address is configured but is not one the app may send to (another scheme, plain http to
  // another machine, user info, no host).
  static bool addressUnusable();
  // What every AI action tells the teacher when AI is not set up, or its address is unusable.
  static QString notConfiguredMessage();
  // Why the AI gave no answer, in one Arabic sentence a pupil understands; empty for none.
  static QString failureReason(GeminiFailure failure);

  // The proxy's address: the configured host with the path "/api/gemini". Empty when unset, or
  // when it is not https (plain http is accepted for this machine's own loopback address only,
  // so the client tag never crosses a network in the clear).
  static QUrl endpoint();
  // The request body: "models", "contents", then the two optional members when given.
  static Json requestBody(const Json &contents, const QStringList &models, const GeminiRequestOptions &options);
  // The answer's text: the top-level "text", else the first part of the first candidate.
  // Nothing for a well-formed answer without text; throws for a body that is not JSON, that
  // cannot be walked (an empty candidate or part list, a value that is not an object) or whose
  // text is not a JSON text.
  static std::optional<QString> answerText(const QByteArray &body);
};
