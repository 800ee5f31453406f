#include "support/fake_http_endpoint.h"

#include <QTimer>
#include <stdexcept>

FakeHttpEndpoint::FakeHttpEndpoint() {
  if (!server_.listen()) throw std::runtime_error("fake endpoint could not listen");
  server_.setFallback([this](const Request &request) -> std::optional<Response> {
    requests_.append(request);
    Response notFound;
    notFound.status = 404;
    return notFound;
  });
}

void FakeHttpEndpoint::respond(const QString &path, const Response &response, int delayMs) {
  server_.routeDeferred(path,
                        [this, response, delayMs](const Request &request, const LoopbackHttpServer::Reply &reply) {
                          requests_.append(request);
                          if (delayMs <= 0) {
                            reply(response);
                            return;
                          }
                          QTimer::singleShot(delayMs, &server_, [reply, response] { reply(response); });
                        });
}

void FakeHttpEndpoint::respondJson(const QString &path, const Json &body, int status) {
  Response response;
  response.status = status;
  response.contentType = "application/json; charset=utf-8";
  response.body = json::dump(body);
  respond(path, response);
}

void FakeHttpEndpoint::respondText(const QString &path, const QByteArray &body, int status) {
  Response response;
  response.status = status;
  response.body = body;
  respond(path, response);
}

void FakeHttpEndpoint::respondPdf(const QString &path, const QByteArray &body) {
  Response response;
  response.body = body;
  response.contentType = "application/pdf";
  respond(path, response);
}

void FakeHttpEndpoint::stall(const QString &path) {
  server_.routeDeferred(
      path, [this](const Request &request, const LoopbackHttpServer::Reply &) { requests_.append(request); });
}

QList<FakeHttpEndpoint::Request> FakeHttpEndpoint::requestsTo(const QString &path) const {
  QList<Request> matching;
  for (const Request &request : requests_) {
    if (request.path == path) matching.append(request);
  }
  return matching;
}

std::optional<FakeHttpEndpoint::Request> FakeHttpEndpoint::lastRequest(const QString &path) const {
  const QList<Request> matching = requestsTo(path);
  if (matching.isEmpty()) return std::nullopt;
  return matching.last();
}
