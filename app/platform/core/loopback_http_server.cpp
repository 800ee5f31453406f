#include "platform/core/loopback_http_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <exception>
#include "platform/core/core_log.h"

namespace {

constexpr qint64 kMaxHeadBytes = 64 * 1024;

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 204:
      return "No Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 304:
      return "Not Modified";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 413:
      return "Content Too Large";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

QByteArray serialise(const LoopbackHttpServer::Response &response) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
  if (!response.contentType.isEmpty()) out += "Content-Type: " + response.contentType + "\r\n";
  out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
  out += "Connection: close\r\n";
  for (const auto &[name, value] : response.headers) out += name + ": " + value + "\r\n";
  out += "\r\n";
  out += response.body;
  return out;
}

LoopbackHttpServer::Response plainStatus(int status) {
  LoopbackHttpServer::Response response;
  response.status = status;
  return response;
}

enum class Parse { incomplete, complete, bad, tooLarge, unsupported };

// Reads one request from the start of buffer: request line, headers, Content-Length body.
Parse parseRequest(const QByteArray &buffer, LoopbackHttpServer::Request &request) {
  const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
  if (headEnd < 0) return buffer.size() > kMaxHeadBytes ? Parse::tooLarge : Parse::incomplete;
  if (headEnd > kMaxHeadBytes) return Parse::tooLarge;

  const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
  const QList<QByteArray> start = lines.first().trimmed().split(' ');
  if (start.size() != 3 || !start[2].startsWith("HTTP/") || !start[1].startsWith('/')) return Parse::bad;
  request.method = start[0];
  const QByteArray &target = start[1];
  const qsizetype mark = target.indexOf('?');
  request.path = QUrl::fromPercentEncoding(target.left(mark < 0 ? target.size() : mark));
  request.query = mark < 0 ? QUrlQuery() : QUrlQuery(QString::fromUtf8(target.mid(mark + 1)));

  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) return Parse::bad;
    request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
  }
  if (request.headers.contains("transfer-encoding")) return Parse::unsupported;

  qint64 length = 0;
  if (request.headers.contains("content-length")) {
    bool ok = false;
    length = request.headers.value("content-length").toLongLong(&ok);
    if (!ok || length < 0) return Parse::bad;
  }
  if (headEnd + 4 + length > LoopbackHttpServer::maxRequestBytes) return Parse::tooLarge;
  if (buffer.size() < headEnd + 4 + length) return Parse::incomplete;
  request.body = buffer.mid(headEnd + 4, length);
  return Parse::complete;
}

}  // namespace

struct LoopbackHttpServer::Impl {
  LoopbackHttpServer *owner = nullptr;
  QTcpServer server;
  QHash<QString, DeferredHandler> routes;
  Handler fallback;
  QList<QPointer<QTcpSocket>> sockets;
  QHash<QTcpSocket *, QByteArray> buffers;  // bytes of requests still arriving

  static void answer(const QPointer<QTcpSocket> &socket, const Response &response) {
    if (!socket || socket->property("answered").toBool()) return;
    socket->setProperty("answered", true);
    if (response.cutOff) {
      socket->abort();
      socket->deleteLater();
      return;
    }
    QByteArray bytes = serialise(response);
    if (response.cutAfterBodyBytes >= 0)
      bytes.chop(std::max<qint64>(0, response.body.size() - response.cutAfterBodyBytes));
    socket->write(bytes);
    socket->disconnectFromHost();
  }

  void accept() {
    sockets.removeIf([](const QPointer<QTcpSocket> &socket) { return socket.isNull(); });
    while (QTcpSocket *socket = server.nextPendingConnection()) {
      socket->setParent(owner);
      sockets.append(socket);
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QObject::destroyed, owner, [this, socket] { buffers.remove(socket); });
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
    }
  }

  void read(QTcpSocket *socket) {
    if (socket->property("handled").toBool()) {
      socket->readAll();  // one request per connection; the rest is ignored
      return;
    }
    QByteArray &buffer = buffers[socket];
    buffer += socket->readAll();
    Request request;
    const Parse state = parseRequest(buffer, request);
    if (state == Parse::incomplete) return;
    buffers.remove(socket);
    socket->setProperty("handled", true);
    const QPointer<QTcpSocket> guard(socket);
    switch (state) {
      case Parse::bad:
        answer(guard, plainStatus(400));
        return;
      case Parse::tooLarge:
        answer(guard, plainStatus(413));
        return;
      case Parse::unsupported:
        answer(guard, plainStatus(501));
        return;
      default:
        break;
    }
    dispatch(request, guard);
  }

  void dispatch(const Request &request, const QPointer<QTcpSocket> &socket) {
    emit owner->requestReceived(request.path);
    Reply reply = [socket](const Response &response) { answer(socket, response); };
    try {
      if (const auto route = routes.constFind(request.path); route != routes.constEnd()) {
        const DeferredHandler handler = route.value();  // a handler may replace its own route
        handler(request, reply);
      } else if (fallback) {
        const Handler handler = fallback;
        if (auto response = handler(request)) reply(*response);
      } else {
        reply(plainStatus(404));
      }
    } catch (const std::exception &e) {
      qCWarning(lcPlatformCore).noquote()
          << "LoopbackHttpServer.handle error:" << QString::fromUtf8(e.what()) << "(answered 500)";
      reply(plainStatus(500));
    }
  }
};

LoopbackHttpServer::LoopbackHttpServer(QObject *parent) : QObject(parent), impl_(std::make_unique<Impl>()) {
  impl_->owner = this;
  connect(&impl_->server, &QTcpServer::newConnection, this, [this] { impl_->accept(); });
}

LoopbackHttpServer::~LoopbackHttpServer() { close(); }

bool LoopbackHttpServer::listen() {
  if (impl_->server.isListening()) return true;
  return impl_->server.listen(QHostAddress::LocalHost, 0);
}

quint16 LoopbackHttpServer::port() const { return impl_->server.serverPort(); }

QUrl LoopbackHttpServer::url(const QString &path) const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

// Stops listening and drops every open connection, answered or not, so a stalled client
// sees its connection end.
void LoopbackHttpServer::close() {
  impl_->server.close();
  const auto sockets = std::exchange(impl_->sockets, {});
  for (const QPointer<QTcpSocket> &socket : sockets) {
    if (!socket) continue;
    socket->disconnect();
    socket->abort();
    socket->deleteLater();  // close() may run inside one of this socket's own signals
  }
  impl_->buffers.clear();
}

void LoopbackHttpServer::route(const QString &path, Handler handler) {
  routeDeferred(path, [handler = std::move(handler)](const Request &request, const Reply &reply) {
    if (auto response = handler(request)) reply(*response);
  });
}

void LoopbackHttpServer::routeDeferred(const QString &path, const DeferredHandler &handler) {
  impl_->routes.insert(path, handler);
}

void LoopbackHttpServer::setFallback(Handler handler) { impl_->fallback = std::move(handler); }

#include "moc_loopback_http_server.cpp"
