// A fake remote service for tests: a loopback server that answers canned responses per
// path, can stall or answer late, and records every request it received.
#pragma once
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

#include "platform/core/json.h"
#include "platform/core/loopback_http_server.h"

class FakeHttpEndpoint {
 public:
  using Request = LoopbackHttpServer::Request;
  using Response = LoopbackHttpServer::Response;

  FakeHttpEndpoint();  // listening on return

  QUrl url(const QString &path = QStringLiteral("/")) const { return server_.url(path); }
  LoopbackHttpServer &server() { return server_; }

  void respond(const QString &path, const Response &response, int delayMs = 0);
  void respondJson(const QString &path, const Json &body, int status = 200);
  void respondText(const QString &path, const QByteArray &body, int status = 200);
  void respondPdf(const QString &path, const QByteArray &body);
  void stall(const QString &path);  // accepts the request and never answers

  const QList<Request> &requests() const { return requests_; }
  QList<Request> requestsTo(const QString &path) const;
  std::optional<Request> lastRequest(const QString &path) const;

 private:
  LoopbackHttpServer server_;
  QList<Request> requests_;
};
