// A GET whose body is handed over piece by piece (to a file, a hash) instead of being held:
// large downloads with progress. Three deadlines, each a timer plus abort: until the response
// headers arrive, between two pieces of the body (also before the first), and for reading out
// the body of a refused (non-200) answer. Redirects are followed up to a limit, each target
// checked by the caller's guard; a cancel token aborts at once.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

// Cancels a running download from the UI (a "cancel" button); used on the UI thread only.
class DownloadCancel {
 public:
  bool cancelled() const { return cancelled_; }
  void cancel() {
    cancelled_ = true;
    if (abort_) abort_();
  }
  void setAbort(std::function<void()> abort) { abort_ = std::move(abort); }

 private:
  bool cancelled_ = false;
  std::function<void()> abort_;
};

struct HttpDownloadOptions {
  int headersTimeoutMs = 30000;
  int idleTimeoutMs = 45000;
  int refusedBodyTimeoutMs = 15000;
  int maxRedirects = 8;
  QList<QPair<QByteArray, QByteArray>> headers;
  // Asked for the first address and every redirect target; false refuses the request.
  std::function<bool(const QUrl &)> allowUrl;
  std::shared_ptr<DownloadCancel> cancel;
};

struct HttpDownloadHead {
  int status = 0;
  std::optional<qint64> contentLength;
  QByteArray contentType;
  QUrl url;  // where the answer came from, after redirects
};

struct HttpDownloadResult {
  HttpDownloadHead head;
  qint64 received = 0;  // body bytes of a 200 answer handed to onPiece
  QString error;        // empty when the body was read to its end
  bool cancelled = false;
  bool unreachable = false;  // as HttpResponse::unreachable
};

class HttpDownload {
 public:
  // onHead runs once for the final (non-redirect) answer; onPiece for each piece of a 200
  // answer's body and returns an empty text to go on, or the failure that stops the download.
  static QCoro::Task<HttpDownloadResult> get(QUrl url, HttpDownloadOptions options,
                                             std::function<void(const HttpDownloadHead &)> onHead,
                                             std::function<QString(const QByteArray &)> onPiece);
};
