// A small HTTP server on 127.0.0.1 with a port chosen by the system: the browser sign-in
// callback and the fake endpoints of the tests. Never listens on another interface.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <functional>
#include <memory>
#include <optional>

class LoopbackHttpServer : public QObject {
  Q_OBJECT
 public:
  struct Request {
    QByteArray method;
    QString path;
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
  };
  struct Response {
    int status = 200;
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // The connection is cut without an answer (a transfer broken off on the way).
    bool cutOff = false;
    // The answer's head (with the whole body's length) and only this many bytes of its body are
    // sent before the connection closes: a transfer cut after its header. -1: the whole answer.
    qint64 cutAfterBodyBytes = -1;
  };
  // nullopt: the request is left unanswered (tests use it for a server that stalls).
  using Handler = std::function<std::optional<Response>(const Request &)>;
  // Answers whenever it likes: the handler may call the reply once, later, or never. A reply
  // after the connection or the server has gone is dropped.
  using Reply = std::function<void(const Response &)>;
  using DeferredHandler = std::function<void(const Request &, Reply reply)>;

  // A request larger than this (head and body) is answered with 413 and closed.
  static constexpr qint64 maxRequestBytes = 32 * 1024 * 1024;

  explicit LoopbackHttpServer(QObject *parent = nullptr);
  ~LoopbackHttpServer() override;

  bool listen();  // 127.0.0.1, port 0
  quint16 port() const;
  QUrl url(const QString &path = QStringLiteral("/")) const;
  void close();

  // Exact path match; requests without a route get 404 unless a fallback is set.
  void route(const QString &path, Handler handler);
  void setFallback(Handler handler);
  void routeDeferred(const QString &path, const DeferredHandler &handler);

 signals:
  void requestReceived(const QString &path);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
