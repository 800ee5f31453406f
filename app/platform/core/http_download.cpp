#include "platform/core/http_download.h"

#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include "platform/core/http_client.h"

namespace {

QNetworkAccessManager *downloadManager() {
  static QPointer<QNetworkAccessManager> manager;
  if (!manager) manager = new QNetworkAccessManager(QCoreApplication::instance());
  return manager;
}

bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

QCoro::Task<HttpDownloadResult> HttpDownload::get(QUrl url, HttpDownloadOptions options,
                                                  std::function<void(const HttpDownloadHead &)> onHead,
                                                  std::function<QString(const QByteArray &)> onPiece) {
  HttpDownloadResult result;
  for (int followed = 0;; ++followed) {
    if (options.allowUrl && !options.allowUrl(url)) {
      result.error = QStringLiteral("address refused: ") + url.toString();
      co_return result;
    }
    if (options.cancel && options.cancel->cancelled()) {
      result.cancelled = true;
      result.error = QStringLiteral("cancelled");
      co_return result;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(0);
    for (const auto &[name, value] : options.headers) request.setRawHeader(name, value);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(downloadManager()->get(request),
                                                                    [](QNetworkReply *r) {
                                                                      r->disconnect();
                                                                      r->abort();
                                                                      r->deleteLater();
                                                                    });
    QNetworkReply *raw = reply.get();

    QString failure;
    bool headed = false;
    bool redirecting = false;
    int status = 0;
    QTimer deadline;
    deadline.setSingleShot(true);
    const std::function<void(const QString &)> stop = [&](const QString &why) {
      if (failure.isEmpty()) failure = why;
      QMetaObject::invokeMethod(raw, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    QObject::connect(&deadline, &QTimer::timeout, raw, [&] {
      stop(headed ? QStringLiteral("no data for %1 ms")
                        .arg(status == 200 ? options.idleTimeoutMs : options.refusedBodyTimeoutMs)
                  : QStringLiteral("no answer within %1 ms").arg(options.headersTimeoutMs));
    });
    deadline.start(options.headersTimeoutMs);
    if (options.cancel) {
      options.cancel->setAbort([&] { stop(QStringLiteral("cancelled")); });
    }

    const std::function<void()> onMeta = [&] {
      if (headed) return;
      headed = true;
      status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
      redirecting = isRedirect(status) && !raw->rawHeader("Location").isEmpty();
      result.head.status = status;
      result.head.url = url;
      const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
      result.head.contentLength = length.isValid() ? std::optional<qint64>(length.toLongLong()) : std::nullopt;
      result.head.contentType = raw->rawHeader("Content-Type");
      deadline.start(status == 200 ? options.idleTimeoutMs : options.refusedBodyTimeoutMs);
      if (!redirecting && onHead) onHead(result.head);
    };
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, onMeta);
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [&] {
      if (!headed) onMeta();
      const QByteArray piece = raw->readAll();
      if (!failure.isEmpty()) return;
      if (status == 200 && !redirecting) {
        deadline.start(options.idleTimeoutMs);
        result.received += piece.size();
        if (onPiece) {
          const QString refused = onPiece(piece);
          if (!refused.isEmpty()) stop(refused);
        }
      }
    });
    if (!raw->isFinished()) co_await qCoro(raw, &QNetworkReply::finished);
    if (!headed && raw->error() == QNetworkReply::NoError) onMeta();
    if (failure.isEmpty() && raw->bytesAvailable() > 0 && status == 200 && !redirecting) {
      const QByteArray rest = raw->readAll();
      result.received += rest.size();
      if (onPiece) failure = onPiece(rest);
    }
    deadline.stop();
    if (options.cancel) {
      options.cancel->setAbort({});
      if (options.cancel->cancelled()) {
        result.cancelled = true;
        result.error = QStringLiteral("cancelled");
        co_return result;
      }
    }
    if (!failure.isEmpty()) {
      result.error = failure;
      co_return result;
    }
    if (status == 0 || (raw->error() != QNetworkReply::NoError && raw->error() < QNetworkReply::ContentAccessDenied)) {
      result.error = raw->errorString();
      result.unreachable = status == 0 && HttpClient::isUnreachable(raw->error());
      co_return result;
    }
    if (redirecting) {
      if (followed >= options.maxRedirects) {
        result.error = QStringLiteral("more than %1 redirects").arg(options.maxRedirects);
        co_return result;
      }
      const QUrl next = url.resolved(QUrl::fromEncoded(raw->rawHeader("Location")));
      if (!HttpClient::redirectAllowed(url, next)) {
        result.error = QStringLiteral("redirect to %1 refused").arg(next.toString());
        co_return result;
      }
      url = next;
      result = HttpDownloadResult{};
      continue;
    }
    co_return result;
  }
}
