#include <QTimer>
#include <gtest/gtest.h>

#include <QTcpSocket>

#include "platform/core/http_client.h"
#include "platform/core/loopback_http_server.h"
#include "support/coro.h"
#include "support/waits.h"

namespace {

// Sends raw bytes and returns everything the server sent back before it closed.
QByteArray exchangeRaw(quint16 port, const QByteArray &bytes) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  if (!eventually([&] { return socket.state() == QAbstractSocket::ConnectedState; })) return {};
  socket.write(bytes);
  QByteArray answer;
  eventually([&] {
    answer += socket.readAll();
    return socket.state() != QAbstractSocket::ConnectedState;
  });
  return answer + socket.readAll();
}

TEST(LoopbackHttpServer, ListensOnLoopbackWithASystemPort) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listen());
  EXPECT_NE(server.port(), 0);
  EXPECT_EQ(server.url("/callback").toString(), QStringLiteral("http://127.0.0.1:%1/callback").arg(server.port()));
}

TEST(LoopbackHttpServer, ParsesMethodPathQueryHeadersAndBody) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listen());
  LoopbackHttpServer::Request seen;
  server.route("/call back", [&](const LoopbackHttpServer::Request &request) {
    seen = request;
    LoopbackHttpServer::Response response;
    response.status = 201;
    response.body = "made";
    response.headers = {{"X-Extra", "yes"}};
    return std::optional(response);
  });
  QUrl url = server.url("/call%20back?state=a%26b&empty=");

  const HttpResponse response = runTask(HttpClient::post(
      url, "idToken=t1&accessToken=t2", "application/x-www-form-urlencoded", {.headers = {{"X-Mixed-Case", "V"}}}));

  EXPECT_EQ(response.status, 201);
  EXPECT_EQ(response.body, "made");
  EXPECT_EQ(response.header("x-extra"), "yes");
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.path, "/call back");
  EXPECT_EQ(seen.query.queryItemValue("state", QUrl::FullyDecoded), "a&b");
  EXPECT_TRUE(seen.query.hasQueryItem("empty"));
  EXPECT_EQ(seen.headers.value("x-mixed-case"), "V");
  EXPECT_EQ(seen.headers.value("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen.body, "idToken=t1&accessToken=t2");
}

TEST(LoopbackHttpServer, UnroutedPathsGet404UnlessAFallbackAnswers) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listen());
  QStringList announced;
  QObject::connect(&server, &LoopbackHttpServer::requestReceived, [&](const QString &path) { announced << path; });

  EXPECT_EQ(runTask(HttpClient::get(server.url("/nowhere"))).status, 404);
  server.setFallback([](const LoopbackHttpServer::Request &) {
    LoopbackHttpServer::Response response;
    response.body = "fallback";
    return std::optional(response);
  });
  EXPECT_EQ(runTask(HttpClient::get(server.url("/nowhere"))).body, "fallback");
  EXPECT_EQ(announced, QStringList({"/nowhere", "/nowhere"}));
}

TEST(LoopbackHttpServer, RefusesMalformedAndOversizedRequests) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listen());
  bool handled = false;
  server.setFallback([&](const LoopbackHttpServer::Request &) {
    handled = true;
    return std::optional(LoopbackHttpServer::Response{});
  });
  struct Case {
    QByteArray request;
    QByteArray status;
  };
  const Case cases[] = {
      {"NONSENSE\r\n\r\n", " 400 "},
      {"GET /x HTTP/1.1\r\nX-Big: " + QByteArray(70 * 1024, 'a') + "\r\n\r\n", " 413 "},
      {"POST /x HTTP/1.1\r\nContent-Length: " + QByteArray::number(LoopbackHttpServer::maxRequestBytes) + "\r\n\r\n",
       " 413 "},
      {"POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", " 501 "},
  };
  for (const Case &c : cases) {
    const QByteArray answer = exchangeRaw(server.port(), c.request);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1" + c.status)) << answer.left(40).toStdString();
  }
  EXPECT_FALSE(handled);
}

TEST(LoopbackHttpServer, DeferredRepliesArriveLateAndOnlyOnce) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listen());
  server.routeDeferred("/later", [&](const LoopbackHttpServer::Request &, const LoopbackHttpServer::Reply &reply) {
    QTimer::singleShot(50, &server, [reply] {
      LoopbackHttpServer::Response first;
      first.body = "first";
      reply(first);
      LoopbackHttpServer::Response second;
      second.body = "second";
      reply(second);
    });
  });

  const HttpResponse response = runTask(HttpClient::get(server.url("/later")));

  EXPECT_EQ(response.body, "first");
}

TEST(LoopbackHttpServer, CloseDropsStalledConnections) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listen());
  server.route("/stall",
               [](const LoopbackHttpServer::Request &) { return std::optional<LoopbackHttpServer::Response>(); });
  QObject::connect(
      &server, &LoopbackHttpServer::requestReceived, &server, [&] { server.close(); }, Qt::QueuedConnection);

  // A deadline beyond the wait's cap: only the close can end this request in time.
  auto request = HttpClient::get(server.url("/stall"), {.timeoutMs = 2 * kWaitCapMs});
  ASSERT_TRUE(settles(request));
  const HttpResponse response = runTask(std::move(request));

  EXPECT_FALSE(response.timedOut);
  EXPECT_FALSE(response.error.isEmpty());
  EXPECT_EQ(runTask(HttpClient::get(server.url("/stall"), {.timeoutMs = 2000})).status, 0);
}

TEST(LoopbackHttpServer, TakesALargeBodyArrivingInPieces) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listen());
  qsizetype received = 0;
  server.route("/upload", [&](const LoopbackHttpServer::Request &request) {
    received = request.body.size();
    return std::optional(LoopbackHttpServer::Response{});
  });

  const HttpResponse response =
      runTask(HttpClient::post(server.url("/upload"), QByteArray(8 * 1024 * 1024, 'z'), "application/octet-stream"));

  EXPECT_TRUE(response.ok()) << response.error.toStdString();
  EXPECT_EQ(received, 8 * 1024 * 1024);
}

}  // namespace
