// HTTP for every feature: whole-request deadlines (a timer that aborts, not Qt's idle
// time-out), a cap on the response size, and an explicit redirect policy. A request with a body
// goes out once: when its connection closes after the whole body was sent and before the answer,
// it ends as a transport failure (status 0, not unreachable) rather than being sent again by the
// network stack, since the server may have acted on it; whether to send it again is the caller's.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <optional>

#include "platform/core/json.h"

struct HttpRequestOptions {
  int timeoutMs = 15000;               // whole request, connect to last byte
  qint64 maxBytes = 20 * 1024 * 1024;  // a longer body is refused
  int maxRedirects = 0;                // 0: redirects are not followed
  QList<QPair<QByteArray, QByteArray>> headers;
};

struct HttpResponse {
  int status = 0;  // 0 when no HTTP answer arrived
  QByteArray body;
  QList<QPair<QByteArray, QByteArray>> headers;
  QString error;  // empty on a completed exchange (whatever the status)
  bool timedOut = false;
  bool tooLarge = false;
  // The host could not be reached at all (no network, no name resolution, refused).
  bool unreachable = false;

  bool ok() const { return error.isEmpty() && status >= 200 && status < 300; }
  QByteArray header(const QByteArray &name) const;
  std::optional<Json> json() const;
};

class HttpClient {
 public:
  // A reply's transport failure (a QNetworkReply::NetworkError) that means the host could not
  // be reached: no network, a name that does not resolve, a refused connection.
  static bool isUnreachable(int replyError);
  static QCoro::Task<HttpResponse> get(QUrl url, HttpRequestOptions options = {});
  static QCoro::Task<HttpResponse> post(QUrl url, QByteArray body, QByteArray contentType,
                                        HttpRequestOptions options = {});
  static QCoro::Task<HttpResponse> postJson(QUrl url, const Json &body, HttpRequestOptions options = {});
  // Any method ("PATCH", "DELETE", ...), with the same deadline, cap and redirect policy.
  static QCoro::Task<HttpResponse> send(QByteArray method, QUrl url, QByteArray body, QByteArray contentType,
                                        HttpRequestOptions options = {});

  // How many requests are under way in this process, so a test can wait until the network
  // work it started has answered.
  static int activeRequests();

  // Whether a redirect from one address may be followed to the next: only to http or https,
  // and never from https down to http.
  static bool redirectAllowed(const QUrl &from, const QUrl &to);
};
