#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include "platform/core/http_client.h"
#include "support/coro.h"
#include "support/fake_http_endpoint.h"
#include "support/waits.h"

namespace {

LoopbackHttpServer::Response redirectTo(const QByteArray &location, int status = 302) {
  LoopbackHttpServer::Response response;
  response.status = status;
  response.headers = {{"Location", location}};
  return response;
}

TEST(HttpClient, GetReturnsStatusBodyAndHeadersAndSendsRequestHeaders) {
  FakeHttpEndpoint endpoint;
  endpoint.respondJson("/data", Json{{"answer", 42}});
  HttpRequestOptions options;
  options.headers = {{"X-Client-Tag", "desk"}};

  const HttpResponse response = runTask(HttpClient::get(endpoint.url("/data?x=1"), options));

  EXPECT_TRUE(response.ok());
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.header("content-TYPE"), "application/json; charset=utf-8");
  ASSERT_TRUE(response.json());
  EXPECT_EQ((*response.json())["answer"], 42);
  const auto request = endpoint.lastRequest("/data");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->method, "GET");
  EXPECT_EQ(request->query.queryItemValue("x"), "1");
  EXPECT_EQ(request->headers.value("x-client-tag"), "desk");
}

TEST(HttpClient, PostJsonSendsUtf8JsonWithItsContentType) {
  FakeHttpEndpoint endpoint;
  endpoint.respondText("/echo", "done");

  const HttpResponse response = runTask(HttpClient::postJson(endpoint.url("/echo"), Json{{"text", "مرحبا"}, {"n", 1}}));

  EXPECT_TRUE(response.ok());
  EXPECT_EQ(response.body, "done");
  const auto request = endpoint.lastRequest("/echo");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->method, "POST");
  EXPECT_EQ(request->headers.value("content-type"), "application/json; charset=utf-8");
  EXPECT_EQ(json::parse(request->body), (Json{{"text", "مرحبا"}, {"n", 1}}));
}

TEST(HttpClient, AnErrorStatusIsACompletedExchange) {
  FakeHttpEndpoint endpoint;
  endpoint.respondText("/broken", "server trouble", 500);

  const HttpResponse response = runTask(HttpClient::get(endpoint.url("/broken")));

  EXPECT_TRUE(response.error.isEmpty()) << response.error.toStdString();
  EXPECT_EQ(response.status, 500);
  EXPECT_EQ(response.body, "server trouble");
  EXPECT_FALSE(response.ok());
}

TEST(HttpClient, NoServerGivesATransportError) {
  quint16 closedPort = 0;
  {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    closedPort = server.port();
  }
  const HttpResponse response = runTask(HttpClient::get(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort))));

  EXPECT_FALSE(response.error.isEmpty());
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.timedOut);
  EXPECT_FALSE(response.ok());
}

TEST(HttpClient, AStalledOrLateServerIsAbandonedAtTheDeadline) {
  FakeHttpEndpoint endpoint;
  endpoint.stall("/stall");
  // The late server holds its first answer until the client has given up on it.
  QList<LoopbackHttpServer::Reply> held;
  endpoint.server().routeDeferred("/late",
                                  [&](const LoopbackHttpServer::Request &, const LoopbackHttpServer::Reply &reply) {
                                    if (held.isEmpty())
                                      held << reply;
                                    else
                                      reply(LoopbackHttpServer::Response{});
                                  });
  for (const char *path : {"/stall", "/late"}) {
    SCOPED_TRACE(path);
    HttpRequestOptions options;
    options.timeoutMs = 300;

    const HttpResponse response = runTask(HttpClient::get(endpoint.url(path), options));

    EXPECT_TRUE(response.timedOut);
    EXPECT_EQ(response.error, QStringLiteral("timeout after 300 ms"));
    EXPECT_FALSE(response.ok());
  }
  // The late answer arrives after its client left; nothing may break.
  ASSERT_EQ(held.size(), 1);
  held.first()(LoopbackHttpServer::Response{});
  EXPECT_TRUE(runTask(HttpClient::get(endpoint.url("/late"))).ok());
}

// A server that announces no length and streams until it closes, so only counting the
// bytes as they arrive can enforce the cap.
class UnannouncedLengthServer {
 public:
  explicit UnannouncedLengthServer(qsizetype bodyBytes) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this, bodyBytes] {
      QTcpSocket *socket = server_.nextPendingConnection();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, bodyBytes] {
        socket->readAll();
        socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        for (qsizetype sent = 0; sent < bodyBytes; sent += 1000) socket->write(QByteArray(1000, 'y'));
        socket->disconnectFromHost();
      });
    });
  }
  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort())); }

 private:
  QTcpServer server_;
};

TEST(HttpClient, AResponseOverTheSizeCapIsRefused) {
  FakeHttpEndpoint endpoint;
  endpoint.respondText("/big", QByteArray(1000, 'x'));
  UnannouncedLengthServer streaming(200 * 1000);
  struct Case {
    QUrl url;
    qint64 maxBytes;
    bool refused;
    qsizetype size;
  };
  const Case cases[] = {
      {endpoint.url("/big"), 999, true, 0},
      {endpoint.url("/big"), 1000, false, 1000},
      {streaming.url(), 50 * 1000, true, 0},
      {streaming.url(), 200 * 1000, false, 200 * 1000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.url.toString().toStdString() + " cap " + std::to_string(c.maxBytes));
    HttpRequestOptions options;
    options.maxBytes = c.maxBytes;

    const HttpResponse response = runTask(HttpClient::get(c.url, options));

    EXPECT_EQ(response.tooLarge, c.refused);
    EXPECT_EQ(response.error.isEmpty(), !c.refused) << response.error.toStdString();
    EXPECT_EQ(response.body.size(), c.size);
  }
}

TEST(HttpClient, WorksFromAWorkerThread) {
  FakeHttpEndpoint endpoint;
  endpoint.respondText("/data", "from the worker");
  HttpResponse response;
  std::unique_ptr<QThread> worker(QThread::create([&] {
    response = QCoro::waitFor(HttpClient::get(endpoint.url("/data")));
    response = QCoro::waitFor(HttpClient::get(endpoint.url("/data")));  // reuses the thread's manager
  }));
  worker->start();

  ASSERT_TRUE(eventually([&] { return worker->isFinished(); }));
  EXPECT_TRUE(response.ok()) << response.error.toStdString();
  EXPECT_EQ(response.body, "from the worker");
}

TEST(HttpClient, RedirectsFollowTheExplicitPolicy) {
  FakeHttpEndpoint endpoint;
  endpoint.respond("/one", redirectTo("/final"));
  endpoint.respond("/two", redirectTo("/one", 301));
  endpoint.respondText("/final", "arrived");
  struct Case {
    const char *path;
    int maxRedirects;
    int status;
    bool failed;
    QByteArray body;
  };
  const Case cases[] = {
      {"/one", 0, 302, false, ""},  // not followed: the redirect itself is the answer
      {"/one", 1, 200, false, "arrived"},
      {"/two", 2, 200, false, "arrived"},
      {"/two", 1, 302, true, ""},  // more hops than allowed
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.path) + " max " + std::to_string(c.maxRedirects));
    HttpRequestOptions options;
    options.maxRedirects = c.maxRedirects;

    const HttpResponse response = runTask(HttpClient::get(endpoint.url(c.path), options));

    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(!response.error.isEmpty(), c.failed) << response.error.toStdString();
    EXPECT_EQ(response.body, c.body);
  }
}

TEST(HttpClient, RedirectedPostKeepsOrDropsItsBodyByStatus) {
  FakeHttpEndpoint endpoint;
  endpoint.respond("/see-other", redirectTo("/final", 303));
  endpoint.respond("/temporary", redirectTo("/final", 307));
  endpoint.respondText("/final", "arrived");
  struct Case {
    const char *path;
    QByteArray method;
    QByteArray body;
  };
  for (const Case &c : {Case{"/see-other", "GET", ""}, Case{"/temporary", "POST", "payload"}}) {
    SCOPED_TRACE(c.path);
    HttpRequestOptions options;
    options.maxRedirects = 1;

    EXPECT_TRUE(runTask(HttpClient::post(endpoint.url(c.path), "payload", "text/plain", options)).ok());

    const auto request = endpoint.lastRequest("/final");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, c.method);
    EXPECT_EQ(request->body, c.body);
  }
}

TEST(HttpClient, CredentialsStayWithTheirOrigin) {
  FakeHttpEndpoint home;
  FakeHttpEndpoint elsewhere;  // another port is another origin
  home.respondText("/final", "arrived");
  elsewhere.respondText("/final", "arrived");
  home.respond("/local", redirectTo("/final"));
  home.respond("/away", redirectTo(elsewhere.url("/final").toEncoded()));
  HttpRequestOptions options;
  options.maxRedirects = 1;
  options.headers = {{"Authorization", "Bearer secret"}, {"X-Client-Tag", "desk"}};

  ASSERT_TRUE(runTask(HttpClient::get(home.url("/local"), options)).ok());
  ASSERT_TRUE(runTask(HttpClient::get(home.url("/away"), options)).ok());

  EXPECT_EQ(home.lastRequest("/final")->headers.value("authorization"), "Bearer secret");
  const auto away = elsewhere.lastRequest("/final");
  ASSERT_TRUE(away);
  EXPECT_FALSE(away->headers.contains("authorization"));
  EXPECT_EQ(away->headers.value("x-client-tag"), "desk");
}

TEST(HttpClient, RedirectTargetsAllowed) {
  struct Case {
    const char *from;
    const char *to;
    bool allowed;
  };
  const Case cases[] = {
      {"https://a.example/x", "http://a.example/y", false}, {"https://a.example/x", "https://b.example/y", true},
      {"http://a.example/x", "https://a.example/y", true},  {"http://a.example/x", "http://b.example/y", true},
      {"http://a.example/x", "ftp://a.example/y", false},   {"https://a.example/x", "file:///etc/passwd", false},
      {"http://a.example/x", "javascript:alert(1)", false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(HttpClient::redirectAllowed(QUrl(c.from), QUrl(c.to)), c.allowed) << c.from << " -> " << c.to;
  }
}

}  // namespace

// A server that cuts the connection once it has the whole request: it may have acted on it. The
// network stack must not send a request with a body again by itself (a second POST would be
// applied twice); the caller, which knows whether that is safe, decides.
TEST(HttpClient, ARequestWhoseConnectionIsCutAfterItArrivedIsNotSentAgainByTheNetwork) {
  FakeHttpEndpoint endpoint;
  LoopbackHttpServer::Response cut;
  cut.cutOff = true;
  endpoint.respond("/cut", cut);
  for (const QByteArray &method : {QByteArray("POST"), QByteArray("PATCH")}) {
    SCOPED_TRACE(method.toStdString());
    const int before = endpoint.requestsTo("/cut").size();

    const HttpResponse response = runTask(HttpClient::send(method, endpoint.url("/cut"), "payload", "text/plain"));

    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.isEmpty());
    EXPECT_FALSE(response.unreachable);
    EXPECT_FALSE(response.timedOut);
    EXPECT_EQ(endpoint.requestsTo("/cut").size() - before, 1);
  }
}
