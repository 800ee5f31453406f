#include "services/gemini_proxy_service.h"

#include <QHostAddress>
#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>

#include "platform/core/config.h"
#include "platform/core/future_result.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "services/services_log.h"

namespace {
const QString kEndpointKey = QStringLiteral("endpoints.aiProxy");
const QString kClientTagKey = QStringLiteral("ai.clientTag");
// A failing proxy may answer with a whole page; the debug line keeps its start.
constexpr int kLoggedBodyChars = 300;

bool isLoopback(const QUrl &url) {
  const QString host = url.host();
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

QString clientTag() { return Config::value(kClientTagKey).trimmed(); }

// Debug lines never carry the client tag or the proxy's address, whatever a server or the
// network layer put into the text.
QString scrubbed(QString text) {
  const QString tag = clientTag();
  if (!tag.isEmpty()) text.replace(tag, QStringLiteral("***"));
  const QUrl url = GeminiProxyService::endpoint();
  if (!url.isEmpty()) {
    text.replace(url.toString(), QStringLiteral("<AI proxy>"));
    if (!url.host().isEmpty()) text.replace(url.host(), QStringLiteral("<AI proxy>"));
  }
  return text;
}

[[noreturn]] void cannotWalk(const char *what) { throw std::runtime_error(what); }

// One step of the walk: null or missing gives nothing; a value that is not an object cannot
// be indexed by the next key.
const Json *member(const Json &object, const char *key) {
  if (!object.is_object()) cannotWalk("the answer cannot be read by key");
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

const Json *firstElement(const Json &list, const char *name) {
  if (!list.is_array()) cannotWalk("the answer's list cannot be indexed");
  if (list.empty()) throw std::runtime_error(std::string("the answer's ") + name + " list is empty");
  return list.front().is_null() ? nullptr : &list.front();
}

// The model's words are a JSON text: a number, a boolean, a list or an object in their place is
// no answer of the model's, and is never shown as one ("42" for {"text": 42}).
std::optional<QString> nonEmptyText(const Json &value) {
  if (!value.is_string()) throw std::runtime_error("the answer's text is not a text");
  QString text = json::toQ(value.get_ref<const std::string &>());
  if (text.isEmpty()) return std::nullopt;
  return text;
}
}  // namespace

QUrl GeminiProxyService::endpoint() {
  const QString configured = Config::value(kEndpointKey).trimmed();
  if (configured.isEmpty()) return {};
  const QUrl base = QUrl::fromUserInput(configured);
  if (!base.isValid() || base.host().isEmpty() || !base.userInfo().isEmpty()) return {};
  const QString scheme = base.scheme().toLower();
  if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && isLoopback(base))) return {};
  QUrl url = base;
  url.setPath(QStringLiteral("/api/gemini"));
  url.setQuery(QString());
  url.setFragment(QString());
  return url;
}

bool GeminiProxyService::isConfigured() { return !endpoint().isEmpty() && !clientTag().isEmpty(); }

bool GeminiProxyService::addressUnusable() {
  return !Config::value(kEndpointKey).trimmed().isEmpty() && endpoint().isEmpty();
}

QString GeminiProxyService::notConfiguredMessage() {
  // An address of another scheme (file:, ftp:, plain http to another machine) is there but
  // cannot be used: telling the user it is missing would send them looking for the wrong fault.
  if (addressUnusable())
    return QStringLiteral(
        u"خدمة الذكاء الاصطناعي غير متاحة على هذا الجهاز: عنوان خادم الذكاء الاصطناعي في إعدادات"
        u" التشغيل ليس عنواناً صالحاً للاستخدام (يلزم عنوان يبدأ بـ https). باقي أدوات الاستوديو تعمل كالمعتاد.");
  return QStringLiteral(
      u"خدمة الذكاء الاصطناعي غير مُعدّة على هذا الجهاز: لم يُضبط عنوان خادم الذكاء الاصطناعي"
      u" ورمز التطبيق في إعدادات التشغيل. باقي أدوات الاستوديو تعمل كالمعتاد.");
}

QString GeminiProxyService::failureReason(GeminiFailure failure) {
  switch (failure) {
    case GeminiFailure::none:
      return {};
    case GeminiFailure::notConfigured:
      return QStringLiteral(u"خدمة الذكاء الاصطناعي غير مُعدّة على هذا الجهاز.");
    case GeminiFailure::unreachable:
      return QStringLiteral(u"تعذر الوصول إلى خدمة الذكاء الاصطناعي؛ تأكد من اتصالك بالإنترنت.");
    case GeminiFailure::timedOut:
      return QStringLiteral(u"تأخر رد خدمة الذكاء الاصطناعي كثيراً فتوقفنا عن انتظاره.");
    case GeminiFailure::serverError:
      return QStringLiteral(u"خدمة الذكاء الاصطناعي بها عطل الآن ولم ترسل إجابة.");
    case GeminiFailure::unreadable:
      return QStringLiteral(u"وصل من خدمة الذكاء الاصطناعي رد غير مفهوم لا يمكن قراءته.");
    case GeminiFailure::noText:
      return QStringLiteral(u"أرسلت خدمة الذكاء الاصطناعي رداً فارغاً.");
    case GeminiFailure::tooLarge:
      return QStringLiteral(u"أرسلت خدمة الذكاء الاصطناعي رداً أطول من أن يُعرض.");
  }
  return {};
}

Json GeminiProxyService::requestBody(const Json &contents, const QStringList &models,
                                     const GeminiRequestOptions &options) {
  Json body = Json::object();
  body["models"] = json::fromStringList(models);
  body["contents"] = contents;
  if (options.systemInstruction) body["system_instruction"] = *options.systemInstruction;
  if (options.generationConfig) body["generationConfig"] = *options.generationConfig;
  return body;
}

std::optional<QString> GeminiProxyService::answerText(const QByteArray &body) {
  // Strict UTF-8: the JSON reader refuses malformed sequences.
  const std::optional<Json> parsed = json::parse(body);
  if (!parsed) throw std::runtime_error("the answer is not JSON");
  if (const Json *text = member(*parsed, "text")) {
    if (auto result = nonEmptyText(*text)) return result;
  }
  const Json *candidates = member(*parsed, "candidates");
  if (!candidates) return std::nullopt;
  const Json *candidate = firstElement(*candidates, "candidates");
  if (!candidate) return std::nullopt;
  const Json *content = member(*candidate, "content");
  if (!content) return std::nullopt;
  const Json *parts = member(*content, "parts");
  if (!parts) return std::nullopt;
  const Json *part = firstElement(*parts, "parts");
  if (!part) return std::nullopt;
  const Json *text = member(*part, "text");
  if (!text) return std::nullopt;
  return nonEmptyText(*text);
}

namespace {
struct AnswerReading {
  std::optional<QString> text;
  QString failure;  // why the body could not be read; empty when it could
};

AnswerReading readAnswer(const QByteArray &body) {
  try {
    return {GeminiProxyService::answerText(body), {}};
  } catch (const std::exception &error) {
    return {std::nullopt, QString::fromUtf8(error.what())};
  }
}
}  // namespace

QCoro::Task<std::optional<QString>> GeminiProxyService::generateText(Json contents, QStringList models,
                                                                     GeminiRequestOptions options) {
  const GeminiReply reply = co_await ask(std::move(contents), std::move(models), std::move(options));
  co_return reply.text;
}

QCoro::Task<GeminiReply> GeminiProxyService::ask(Json contents, QStringList models, GeminiRequestOptions options) {
  GeminiReply reply;
  // Each step says what the failure is before it can be thrown; an unforeseen one reads as an
  // unreadable answer.
  reply.failure = GeminiFailure::unreadable;
  try {
    const QUrl url = endpoint();
    const QString tag = clientTag();
    if (addressUnusable() || url.isEmpty() || tag.isEmpty()) reply.failure = GeminiFailure::notConfigured;
    if (addressUnusable())
      throw std::runtime_error("the AI address in the deployment settings is not a usable address");
    if (url.isEmpty() || tag.isEmpty()) throw std::runtime_error("AI is not set up in the deployment settings");
    HttpRequestOptions http;
    http.timeoutMs = options.timeoutMs;
    http.maxBytes = maxAnswerBytes;
    http.headers = {{"X-Vespra-Client", tag.toUtf8()}};
    // The body may hold pupils' text: it is sent, never printed.
    const HttpResponse response = co_await HttpClient::post(url, json::dump(requestBody(contents, models, options)),
                                                            "application/json; charset=utf-8", http);
    reply.tooLarge = response.tooLarge;
    if (!response.error.isEmpty()) {
      reply.failure = response.tooLarge   ? GeminiFailure::tooLarge
                      : response.timedOut ? GeminiFailure::timedOut
                                          : GeminiFailure::unreachable;
      throw std::runtime_error(scrubbed(response.error).toStdString());
    }
    if (response.status != 200 || response.body.isEmpty()) {
      reply.failure = response.status != 200 ? GeminiFailure::serverError : GeminiFailure::noText;
      qCWarning(lcServices).noquote()
          << QStringLiteral("Gemini proxy returned ") + QString::number(response.status) + QStringLiteral(": ") +
                 scrubbed(QString::fromUtf8(response.body.left(kLoggedBodyChars * 4)).left(kLoggedBodyChars));
      co_return reply;
    }
    // An answer may be megabytes of JSON: it is read on a worker thread, so the window keeps
    // painting and answering while it is; a failure to read it is raised here, on this thread.
    const AnswerReading read = co_await futureResult(QtConcurrent::run(&readAnswer, response.body));
    if (!read.failure.isEmpty()) throw std::runtime_error(read.failure.toStdString());
    reply.text = read.text;
    reply.failure = reply.text ? GeminiFailure::none : GeminiFailure::noText;
  } catch (...) {
    // Any failure of the call: logged (scrubbed), and the reply carries no text.
    qCWarning(lcServices).noquote() << QStringLiteral("Gemini proxy error: ") +
                                           scrubbed(logging::describe(std::current_exception()));
  }
  co_return reply;
}
