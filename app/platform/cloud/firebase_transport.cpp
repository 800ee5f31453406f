#include "platform/cloud/firebase_transport.h"

#include <QElapsedTimer>

#include "platform/cloud/cloud_log.h"
#include "platform/cloud/firebase_auth.h"
#include "platform/core/clock.h"
#include "platform/core/work_under_way.h"

namespace firebase_transport {

namespace {

HttpResponse deadlineSpent() {
  HttpResponse response;
  response.timedOut = true;
  response.error = QStringLiteral("the call's deadline passed between attempts");
  return response;
}

// The token service could not be reached to renew a refused token: the call, which needs it, fails
// as the network does.
HttpResponse renewalUnreachable() {
  HttpResponse response;
  response.unreachable = true;
  response.error = QStringLiteral("the refused token could not be renewed");
  return response;
}

// The calls from their start to their last answer.
WorkUnderWay &underWay() {
  static WorkUnderWay calls;
  return calls;
}

bool refusesToken(const OnlineCall &call, const HttpResponse &response) {
  return call.refusesToken ? call.refusesToken(response) : response.status == 401;
}

}  // namespace

QCoro::Task<HttpResponse> send(OnlineCall call) {
  const WorkUnderWay::Counted counted(underWay());
  QElapsedTimer elapsed;
  elapsed.start();
  QString token = call.session ? co_await call.session->idToken() : QString();
  bool renewed = false;
  for (int attempt = 1;; ++attempt) {
    const qint64 left = call.deadlineMs - elapsed.elapsed();
    if (left <= 0) co_return deadlineSpent();
    const OnlineRequest request = call.build(token);
    HttpRequestOptions options;
    options.timeoutMs = static_cast<int>(left);
    options.maxBytes = call.maxBytes;
    options.headers = request.headers;
    HttpResponse response =
        co_await HttpClient::send(request.method, request.url, request.body, request.contentType, std::move(options));
    if (call.session && !renewed && !token.isEmpty() && refusesToken(call, response)) {
      // Renewed once: a token refused again means the session itself is no longer good.
      renewed = true;
      const int renewalLeft = static_cast<int>(call.deadlineMs - elapsed.elapsed());
      if (renewalLeft <= 0) co_return deadlineSpent();
      const std::optional<QString> fresh = co_await call.session->renewedIdToken(token, renewalLeft);
      if (!fresh) co_return renewalUnreachable();
      if (fresh->isEmpty()) co_return response;
      token = *fresh;
      --attempt;
      continue;
    }
    if (attempt >= cloud_retry::kMostAttempts || !cloud_retry::mayRepeat(call.retry, response)) co_return response;
    const int wait = cloud_retry::waitBeforeRepeatMs(attempt);
    if (elapsed.elapsed() + wait >= call.deadlineMs) co_return response;
    // The transport's own error text names the address, key and all: only the status is told.
    qCDebug(lcPlatformCloud).noquote()
        << QStringLiteral("online call answered %1, sent again in %2 ms").arg(response.status).arg(wait);
    co_await Clock::sleep(wait);
  }
}

int callsUnderWay() { return underWay().count(); }

}  // namespace firebase_transport
