#include "platform/cloud/firebase_transport.h"

#include <QElapsedTimer>

#include "platform/cloud/cloud_log.h"
#include "platform/cloud/firebase_auth.h"
#include "platform/core/clock.h"
#include "platform/core/work_under_way.h"

namespace firebase_transport {

namespace {

OnlineAnswer answered(HttpResponse response, int attempts) {
  OnlineAnswer answer;
  static_cast<HttpResponse &>(answer) = std::move(response);
  answer.attempts = attempts;
  return answer;
}

// The deadline ran out between attempts: an answer the last attempt completed stands for itself;
// without one (nothing sent yet, or a transfer that broke) the call ran out of time.
OnlineAnswer deadlineSpent(HttpResponse last, int attempts) {
  if (attempts == 0 || !last.error.isEmpty()) {
    last.timedOut = true;
    last.error = QStringLiteral("the call's deadline passed between attempts");
  }
  return answered(std::move(last), attempts);
}

// The token service could not be reached to renew a refused token: the call, which needs it, fails
// as the network does.
OnlineAnswer renewalUnreachable(int attempts) {
  HttpResponse response;
  response.unreachable = true;
  response.error = QStringLiteral("the refused token could not be renewed");
  return answered(std::move(response), attempts);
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

QCoro::Task<OnlineAnswer> send(OnlineCall call) {
  const WorkUnderWay::Counted counted(underWay());
  QElapsedTimer elapsed;
  elapsed.start();
  QString token = call.session ? co_await call.session->idToken() : QString();
  bool renewed = false;
  int sent = 0;
  HttpResponse last;
  for (int attempt = 1;; ++attempt) {
    const qint64 left = call.deadlineMs - elapsed.elapsed();
    if (left <= 0) co_return deadlineSpent(std::move(last), sent);
    const OnlineRequest request = call.build(token);
    HttpRequestOptions options;
    options.timeoutMs = static_cast<int>(left);
    options.maxBytes = call.maxBytes;
    options.headers = request.headers;
    last =
        co_await HttpClient::send(request.method, request.url, request.body, request.contentType, std::move(options));
    ++sent;
    if (call.session && !token.isEmpty() && refusesToken(call, last)) {
      // Renewed once: a token refused again means the session itself is no longer good.
      if (renewed) {
        OnlineAnswer ended = answered(std::move(last), sent);
        ended.sessionEnded = true;
        co_return ended;
      }
      renewed = true;
      const int renewalLeft = static_cast<int>(call.deadlineMs - elapsed.elapsed());
      if (renewalLeft <= 0) co_return deadlineSpent(std::move(last), sent);
      const std::optional<QString> fresh = co_await call.session->renewedIdToken(token, renewalLeft);
      if (!fresh) co_return renewalUnreachable(sent);
      if (fresh->isEmpty()) co_return answered(std::move(last), sent);
      token = *fresh;
      --attempt;
      continue;
    }
    if (attempt >= cloud_retry::kMostAttempts || !cloud_retry::mayRepeat(call.retry, last))
      co_return answered(std::move(last), sent);
    // The service may ask for a longer wait than the back-off's: it is honoured, and when it runs
    // past the deadline the caller is told how long the service asked for.
    const int asked = cloud_retry::askedWaitMs(last);
    const int wait = std::max(cloud_retry::waitBeforeRepeatMs(attempt), asked);
    if (elapsed.elapsed() + wait >= call.deadlineMs) {
      OnlineAnswer answer = answered(std::move(last), sent);
      if (asked > 0) answer.askedWaitSeconds = (asked + 999) / 1000;
      co_return answer;
    }
    // The transport's own error text names the address, key and all: only the status is told.
    qCDebug(lcPlatformCloud).noquote()
        << QStringLiteral("online call answered %1, sent again in %2 ms").arg(last.status).arg(wait);
    co_await Clock::sleep(wait);
  }
}

int callsUnderWay() { return underWay().count(); }

WorkUnderWay &calls() { return underWay(); }

}  // namespace firebase_transport
