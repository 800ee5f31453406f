#include "platform/core/desktop_google_auth_service.h"

#include <QCoroSignal>
#include <QStringDecoder>
#include <QTimer>
#include <QUrlQuery>
#include <chrono>
#include <memory>

#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "platform/core/detached_task.h"
#include "platform/core/core_log.h"
#include "platform/core/loopback_http_server.h"
#include "platform/core/platform_services.h"
#include "platform/core/random.h"
#include "platform/core/url_launcher.h"
#include "platform/core/sign_in_result_page.h"
#include "platform/core/log.h"

namespace {

using Request = LoopbackHttpServer::Request;
using Response = LoopbackHttpServer::Response;

std::shared_ptr<LoopbackHttpServer> &pendingServer() {
  static std::shared_ptr<LoopbackHttpServer> server;
  return server;
}

// One sign-in's outcome: the first conclusive callback sets it, later ones are ignored.
struct Outcome {
  TaskCompletion completion;
  std::optional<GoogleCredential> credential;

  void complete(std::optional<GoogleCredential> value) {
    if (completion.done) return;
    completion.done = true;
    credential = std::move(value);
    emit completion.finished();
  }
};

// Compares without stopping at the first difference, so the answer time tells nothing
// about how much of a guessed state was right.
bool sameSecret(const QByteArray &a, const QByteArray &b) {
  unsigned char diff = a.size() == b.size() ? 0 : 1;
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

QString escapeHtml(const QString &text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    switch (c.unicode()) {
      case '&':
        out += QStringLiteral("&amp;");
        break;
      case '<':
        out += QStringLiteral("&lt;");
        break;
      case '>':
        out += QStringLiteral("&gt;");
        break;
      case '"':
        out += QStringLiteral("&quot;");
        break;
      case '\'':
        out += QStringLiteral("&#x27;");
        break;
      case '/':
        out += QStringLiteral("&#x2F;");
        break;
      default:
        out += c;
    }
  }
  return out;
}

struct CallbackKeys {
  QString state, idToken, accessToken, error;
};

QString keyOf(const QUrlQuery &query, const char *key) {
  return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded).trimmed();
}

CallbackKeys readKeys(const Request &request) {
  QUrlQuery query = request.query;
  if (request.method.toUpper() == "POST") {
    auto decoder = QStringDecoder(QStringDecoder::Utf8);
    QByteArray body = request.body;
    body.replace('+', ' ');  // form encoding writes spaces as '+'
    const QString text = decoder(body);
    if (decoder.hasError()) throw std::runtime_error("the callback body is not UTF-8");
    query = QUrlQuery(text);
  }
  return {keyOf(query, "state"), keyOf(query, "idToken"), keyOf(query, "accessToken"), keyOf(query, "error")};
}

Response htmlResponse(const QString &message, bool success, const QString &title) {
  Response response;
  response.contentType = "text/html; charset=utf-8";
  response.body = DesktopGoogleAuthService::resultPage(message, success, title);
  return response;
}

Response answerCallback(const Request &request, const QByteArray &expectedState, Outcome &outcome) {
  const CallbackKeys keys = readKeys(request);
  if (!sameSecret(keys.state.toUtf8(), expectedState)) {
    outcome.complete(std::nullopt);
    return htmlResponse(QStringLiteral(u"يرجى إغلاق هذه الصفحة وإعادة محاولة تسجيل الدخول من برنامج Tarnavelo."), false,
                        QStringLiteral(u"انتهت صلاحية جلسة التحقق"));
  }
  if (!keys.error.isEmpty() || (keys.idToken.isEmpty() && keys.accessToken.isEmpty())) {
    outcome.complete(std::nullopt);
    const QString message = keys.error.isEmpty()
                                ? QStringLiteral(u"لم يتم استلام رمز المصادقة من Google. أعد المحاولة من البرنامج.")
                                : QStringLiteral(u"تم إلغاء العملية أو حدث خطأ: ") + escapeHtml(keys.error);
    return htmlResponse(message, false, QStringLiteral(u"لم يكتمل تسجيل الدخول"));
  }
  Response page = htmlResponse(
      QStringLiteral(
          u"تم ربط حسابك في Google ببرنامج Tarnavelo لسطح المكتب. يمكنك إغلاق هذه النافذة والعودة إلى البرنامج الآن."),
      true, QStringLiteral(u"تم تسجيل الدخول بنجاح!"));
  outcome.complete(GoogleCredential{keys.idToken, keys.accessToken});
  return page;
}

// The configured sign-in page, or an empty address when none is set.
QUrl signInPage() {
  const QString page = Config::value(QStringLiteral("endpoints.desktopAuthPage"));
  if (!page.isEmpty()) return QUrl(page);
  const QString host = Config::value(QStringLiteral("endpoints.webHost"));
  if (host.isEmpty()) return {};
  QUrl url(host);
  url.setScheme(QStringLiteral("https"));
  url.setPath(QStringLiteral("/desktop-auth"));
  return url;
}

void closeQuietly(const std::shared_ptr<LoopbackHttpServer> &server) {
  if (pendingServer() == server) pendingServer().reset();
  try {
    server->close();
  } catch (...) {
    // A server that already stopped has nothing left to close.
    qCDebug(lcPlatformCore).noquote() << "DesktopGoogleAuthService.closeServer:"
                                      << logging::describe(std::current_exception());
  }
}

}  // namespace

QString DesktopGoogleAuthService::browserFailureMessage() {
  return QStringLiteral(u"تعذر فتح المتصفح لإتمام تسجيل الدخول بحساب Google.");
}

bool DesktopGoogleAuthService::hasSignInPage() { return !signInPage().isEmpty(); }

QString DesktopGoogleAuthService::generateState() { return QString::fromLatin1(secure_random::bytes(24).toHex()); }

QByteArray DesktopGoogleAuthService::resultPage(const QString &message, bool success, const QString &title) {
  return renderSignInResultPage(message, success, title);
}

QCoro::Task<> DesktopGoogleAuthService::cancelPending() {
  if (auto server = std::exchange(pendingServer(), nullptr)) {
    try {
      server->close();
    } catch (...) {
      // A server that already stopped has nothing left to close.
      qCDebug(lcPlatformCore).noquote() << "DesktopGoogleAuthService.closeServer:"
                                        << logging::describe(std::current_exception());
    }
  }
  co_return;
}

QCoro::Task<std::optional<GoogleCredential>> DesktopGoogleAuthService::signIn(QString role) {
  co_await cancelPending();
  const QByteArray state = generateState().toLatin1();

  auto server = std::make_shared<LoopbackHttpServer>();
  if (!server->listen()) throw std::runtime_error("the sign-in callback server could not listen on 127.0.0.1");
  pendingServer() = server;

  auto outcome = std::make_shared<Outcome>();
  server->setFallback([](const Request &) {
    Response notFound;
    notFound.status = 404;
    return std::optional<Response>(notFound);
  });
  server->route(QStringLiteral("/callback"), [state, weak = std::weak_ptr<Outcome>(outcome)](const Request &request) {
    const auto owner = weak.lock();
    if (!owner) return std::optional<Response>();
    try {
      return std::optional<Response>(answerCallback(request, state, *owner));
    } catch (const std::exception &e) {
      qCWarning(lcPlatformCore).noquote()
          << QStringLiteral("DesktopGoogleAuthService callback error: ") + QString::fromUtf8(e.what());
      owner->complete(std::nullopt);
      Response failed;
      failed.status = 500;
      return std::optional<Response>(failed);
    }
  });

  std::exception_ptr failure;
  try {
    QUrl page = signInPage();
    if (page.isEmpty()) {
      qCWarning(lcPlatformCore).noquote()
          << "DesktopGoogleAuthService.signIn error:"
          << QStringLiteral("no sign-in page is configured (endpoints.desktopAuthPage or endpoints.webHost)");
      throw BrowserSignInError(browserFailureMessage().toStdString());
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("port"), QString::number(server->port()));
    query.addQueryItem(QStringLiteral("state"), QString::fromLatin1(state));
    query.addQueryItem(QStringLiteral("role"), role);
    page.setQuery(query);
    const auto &launcher = Platform::services().urlLauncher;
    if (!launcher || !launcher->open(page)) throw BrowserSignInError(browserFailureMessage().toStdString());
    if (!outcome->completion.done) {
      co_await qCoro(&outcome->completion, &TaskCompletion::finished,
                     std::chrono::milliseconds(Clock::scaled(callbackWaitMs)));
    }
  } catch (...) {
    // Any failure: rethrown below, once the local server is closed.
    failure = std::current_exception();
  }

  co_await Clock::sleep(closeGraceMs);
  closeQuietly(server);
  if (failure) std::rethrow_exception(failure);
  co_return outcome->credential;
}
