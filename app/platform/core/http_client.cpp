#include "platform/core/http_client.h"

#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <cstring>
#include <memory>

#include "platform/core/work_under_way.h"

namespace {

// One manager per thread, created on first use: a QNetworkAccessManager may only be used
// from the thread that owns it. The UI thread's one dies with the application; a worker's
// one dies when its thread finishes.
QNetworkAccessManager *manager() {
  thread_local QPointer<QNetworkAccessManager> local;
  if (!local) {
    auto *created = new QNetworkAccessManager;
    QThread *thread = QThread::currentThread();
    if (QCoreApplication::instance() && thread == QCoreApplication::instance()->thread()) {
      created->setParent(QCoreApplication::instance());
    } else {
      QObject::connect(
          thread, &QThread::finished, created, [created] { delete created; }, Qt::DirectConnection);
    }
    local = created;
  }
  return local;
}

struct ReplyDeleter {
  void operator()(QNetworkReply *reply) const {
    reply->disconnect();
    reply->deleteLater();
  }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDeleter>;

bool isRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool sameOrigin(const QUrl &a, const QUrl &b) {
  return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(-1) == b.port(-1);
}

// Credentials meant for one host must not travel to another one a redirect points at.
void dropCredentials(QList<QPair<QByteArray, QByteArray>> &headers) {
  headers.removeIf([](const QPair<QByteArray, QByteArray> &h) {
    const QByteArray name = h.first.toLower();
    return name == "authorization" || name == "cookie" || name == "proxy-authorization";
  });
}

// A request's body that the network stack reads through once. Qt sends a request again by
// itself when its connection closes before the answer (a kept-alive connection the server
// dropped, or one cut after the request arrived), which would apply a write twice: once the
// whole body has gone out, the body cannot start over, so Qt gives the request up instead
// (QNetworkReply::ContentReSendError) and the caller, which knows whether sending it again is
// safe, decides. Before that, nothing whole reached the server and it may start over.
class BodySentOnce : public QIODevice {
 public:
  BodySentOnce(QByteArray body, QObject *parent) : QIODevice(parent), body_(std::move(body)) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  bool isSequential() const override { return false; }
  qint64 size() const override { return body_.size(); }
  bool seek(qint64 position) override { return !wholeRead_ && QIODevice::seek(position); }
  bool reset() override { return seek(0); }

 protected:
  qint64 readData(char *data, qint64 most) override {
    const qint64 at = pos();
    const qint64 count = std::min<qint64>(most, body_.size() - at);
    if (count <= 0) return -1;
    std::memcpy(data, body_.constData() + at, static_cast<size_t>(count));
    if (at + count >= body_.size()) wholeRead_ = true;
    return count;
  }
  qint64 writeData(const char *, qint64) override { return -1; }

 private:
  QByteArray body_;
  bool wholeRead_ = false;
};

QNetworkReply *start(const QByteArray &verb, const QUrl &url, const QByteArray &body, const QByteArray &contentType,
                     const HttpRequestOptions &options) {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setTransferTimeout(0);  // our own deadline covers the whole exchange
  if (!contentType.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  for (const auto &[name, value] : options.headers) request.setRawHeader(name, value);
  if (verb == "GET") return manager()->get(request);
  // A body the network may not send twice; an empty one (a status query) changes nothing.
  if (body.isEmpty()) {
    if (verb == "POST") return manager()->post(request, body);
    return manager()->sendCustomRequest(request, verb, body);
  }
  request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
  auto *once = new BodySentOnce(body, nullptr);
  QNetworkReply *reply =
      verb == "POST" ? manager()->post(request, once) : manager()->sendCustomRequest(request, verb, once);
  once->setParent(reply);
  return reply;
}

}  // namespace

bool HttpClient::isUnreachable(int replyError) {
  switch (replyError) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
      return true;
    default:
      return false;
  }
}

namespace {

HttpResponse failure(int status, const QString &error) {
  HttpResponse response;
  response.status = status;
  response.error = error;
  return response;
}

// The requests sent and not yet answered.
WorkUnderWay &active() {
  static WorkUnderWay requests;
  return requests;
}

QCoro::Task<HttpResponse> sendRequest(QByteArray verb, QUrl url, QByteArray body, QByteArray contentType,
                                      HttpRequestOptions options) {
  const WorkUnderWay::Counted counted(active());
  QPointer<QNetworkReply> current;
  bool expired = false;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [&] {
    expired = true;
    if (current) current->abort();
  });
  deadline.start(options.timeoutMs);

  for (int followed = 0;; ++followed) {
    ReplyPtr reply(start(verb, url, body, contentType, options));
    current = reply.get();
    QByteArray data;
    bool tooLarge = false;
    // Stop reading as soon as the body is known to be over the cap. The abort is queued so
    // it does not tear the reply down inside its own signal.
    auto refuse = [&] {
      tooLarge = true;
      data.clear();
      QMetaObject::invokeMethod(reply.get(), &QNetworkReply::abort, Qt::QueuedConnection);
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&] {
      const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
      if (!tooLarge && length.isValid() && length.toLongLong() > options.maxBytes) refuse();
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
      const QByteArray chunk = reply->readAll();
      if (tooLarge) return;
      data += chunk;
      if (data.size() > options.maxBytes) refuse();
    });
    if (!reply->isFinished()) co_await qCoro(reply.get(), &QNetworkReply::finished);
    if (!tooLarge && reply->isOpen()) {
      data += reply->readAll();
      if (data.size() > options.maxBytes) tooLarge = true;
    }
    current = nullptr;

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (expired) {
      HttpResponse r = failure(status, QStringLiteral("timeout after %1 ms").arg(options.timeoutMs));
      r.timedOut = true;
      co_return r;
    }
    if (tooLarge) {
      HttpResponse r = failure(status, QStringLiteral("response larger than %1 bytes").arg(options.maxBytes));
      r.tooLarge = true;
      co_return r;
    }
    // Codes below ContentAccessDenied are transport and proxy failures; the ones above it
    // only mirror an HTTP status, which is a completed exchange for our callers.
    if (status == 0 ||
        (reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied)) {
      HttpResponse r = failure(status, reply->errorString());
      r.unreachable = status == 0 && HttpClient::isUnreachable(reply->error());
      co_return r;
    }

    const QByteArray location = reply->rawHeader("Location");
    if (isRedirectStatus(status) && !location.isEmpty() && options.maxRedirects > 0) {
      if (followed >= options.maxRedirects) {
        co_return failure(status, QStringLiteral("more than %1 redirects").arg(options.maxRedirects));
      }
      const QUrl next = url.resolved(QUrl::fromEncoded(location));
      if (!HttpClient::redirectAllowed(url, next)) {
        co_return failure(status, QStringLiteral("redirect from %1 to %2 refused").arg(url.scheme(), next.scheme()));
      }
      // As browsers do: 303, and 301/302 after a POST, continue as a GET without a body.
      if (status == 303 || ((status == 301 || status == 302) && verb == "POST")) {
        verb = "GET";
        body.clear();
        contentType.clear();
      }
      if (!sameOrigin(url, next)) dropCredentials(options.headers);
      url = next;
      continue;
    }

    HttpResponse response;
    response.status = status;
    response.body = std::move(data);
    response.headers = reply->rawHeaderPairs();
    co_return response;
  }
}

}  // namespace

QByteArray HttpResponse::header(const QByteArray &name) const {
  for (const auto &[key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

std::optional<Json> HttpResponse::json() const { return json::parse(body); }

bool HttpClient::redirectAllowed(const QUrl &from, const QUrl &to) {
  const QString scheme = to.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
  if (to.host().isEmpty()) return false;
  return !(from.scheme().toLower() == QLatin1String("https") && scheme == QLatin1String("http"));
}

QCoro::Task<HttpResponse> HttpClient::get(QUrl url, HttpRequestOptions options) {
  return sendRequest("GET", std::move(url), {}, {}, std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::post(QUrl url, QByteArray body, QByteArray contentType,
                                           HttpRequestOptions options) {
  return sendRequest("POST", std::move(url), std::move(body), std::move(contentType), std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::postJson(QUrl url, const Json &body, HttpRequestOptions options) {
  return sendRequest("POST", std::move(url), json::dump(body), "application/json; charset=utf-8", std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::send(QByteArray method, QUrl url, QByteArray body, QByteArray contentType,
                                           HttpRequestOptions options) {
  return sendRequest(std::move(method), std::move(url), std::move(body), std::move(contentType), std::move(options));
}

int HttpClient::activeRequests() { return active().count(); }
