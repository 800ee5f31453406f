#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "platform/core/detached_task.h"
#include "platform/core/http_client.h"
#include "platform/core/platform_services.h"
#include "platform/core/url_launcher.h"
#include "platform/core/desktop_google_auth_service.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

// One request the sign-in page's browser sends to the app.
struct Visit {
  QString path;
  QList<QPair<QString, QString>> keys;  // "state" is filled from the opened page unless given
  bool post = false;
  bool keepState = false;
};

QCoro::Task<> sendVisits(QList<Visit> visits, QUrl page, QList<HttpResponse> *out) {
  const QUrlQuery pageQuery(page);
  const QString port = pageQuery.queryItemValue(QStringLiteral("port"));
  for (const Visit &visit : visits) {
    QUrlQuery keys;
    if (!visit.keepState) keys.addQueryItem(QStringLiteral("state"), pageQuery.queryItemValue(QStringLiteral("state")));
    for (const auto &[key, value] : visit.keys)
      keys.addQueryItem(key, QString::fromUtf8(QUrl::toPercentEncoding(value)));
    QUrl url(QStringLiteral("http://127.0.0.1:%1%2").arg(port, visit.path));
    if (visit.post) {
      out->append(co_await HttpClient::post(url, keys.toString(QUrl::FullyEncoded).toUtf8(),
                                            "application/x-www-form-urlencoded"));
    } else {
      url.setQuery(keys);
      out->append(co_await HttpClient::get(url));
    }
  }
}

// The user's browser: records what it was asked to open and plays the page's visits.
class ScriptedBrowser : public UrlLauncher {
 public:
  QList<QUrl> opened;
  QList<Visit> visits;
  QList<HttpResponse> responses;
  bool opens = true;

  bool open(const QUrl &url) override {
    opened << url;
    if (opens && !visits.isEmpty()) runDetached(sendVisits(visits, url, &responses));
    return opens;
  }
};

// The failure's text; a thrown error would never end the blocking wait of runTask.
QCoro::Task<QString> failureOfSignIn() {
  try {
    co_await DesktopGoogleAuthService::signIn(QStringLiteral("teacher"));
  } catch (const BrowserSignInError &e) {
    co_return QString::fromUtf8(e.what());
  }
  co_return QStringLiteral("no failure");
}

class BrowserSignInTest : public PlatformTest {
 protected:
  void SetUp() override {
    Config::setForTesting(Json::parse(R"({"endpoints": {"webHost": "https://site.example"}})"));
    browser_ = std::make_shared<ScriptedBrowser>();
    PlatformServices services;
    services.urlLauncher = browser_;
    Platform::install(services);
  }

  std::optional<GoogleCredential> signIn(QList<Visit> visits) {
    browser_->visits = std::move(visits);
    auto result = runTask(DesktopGoogleAuthService::signIn(QStringLiteral("teacher")));
    EXPECT_TRUE(eventually([&] { return browser_->responses.size() == browser_->visits.size(); }));
    return result;
  }

  QString page(int i) const { return QString::fromUtf8(browser_->responses.value(i).body); }

  std::shared_ptr<ScriptedBrowser> browser_;
};

TEST(BrowserSignInState, IsFreshLowercaseHexOfTwentyFourBytes) {
  const QString a = DesktopGoogleAuthService::generateState();
  const QString b = DesktopGoogleAuthService::generateState();
  static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{48}$"));
  EXPECT_TRUE(hex.match(a).hasMatch()) << a.toStdString();
  EXPECT_TRUE(hex.match(b).hasMatch());
  EXPECT_NE(a, b);
}

TEST_F(BrowserSignInTest, OpensTheConfiguredPageWithPortStateAndRole) {
  signIn({{"/callback", {{"idToken", "id-1"}}}});
  ASSERT_EQ(browser_->opened.size(), 1);
  const QUrl url = browser_->opened.first();
  EXPECT_EQ(url.scheme(), QStringLiteral("https"));
  EXPECT_EQ(url.host(), QStringLiteral("site.example"));
  EXPECT_EQ(url.path(), QStringLiteral("/desktop-auth"));
  const auto items = QUrlQuery(url).queryItems();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0].first, QStringLiteral("port"));
  EXPECT_EQ(items[1].first, QStringLiteral("state"));
  EXPECT_EQ(items[1].second.size(), 48);
  EXPECT_EQ(items[2], qMakePair(QStringLiteral("role"), QStringLiteral("teacher")));
}

TEST_F(BrowserSignInTest, RightStateGivesTheCredentialAndASuccessPage) {
  const auto credential = signIn({{"/callback", {{"idToken", " id-1 "}, {"accessToken", "access-1"}}}});
  ASSERT_TRUE(credential);
  EXPECT_EQ(credential->idToken, QStringLiteral("id-1"));
  EXPECT_EQ(credential->accessToken, QStringLiteral("access-1"));
  EXPECT_EQ(browser_->responses[0].status, 200);
  EXPECT_EQ(browser_->responses[0].header("content-type"), QByteArray("text/html; charset=utf-8"));
  EXPECT_TRUE(page(0).contains(QStringLiteral(u"<h1>تم تسجيل الدخول بنجاح!</h1>")));
  EXPECT_TRUE(page(0).contains(QStringLiteral("window.close();}catch(_){}},2200)")));
  EXPECT_TRUE(page(0).contains(QStringLiteral("#059669")));
}

TEST_F(BrowserSignInTest, PostedFormWithOnlyAnIdTokenWorksLikeTheQuery) {
  const auto credential = signIn({{"/callback", {{"idToken", "id+token with space"}}, true}});
  ASSERT_TRUE(credential);
  EXPECT_EQ(credential->idToken, QStringLiteral("id+token with space"));
  EXPECT_TRUE(credential->accessToken.isEmpty());
}

TEST_F(BrowserSignInTest, FailedCallbacksEndWithNoneAndTheirOwnPage) {
  struct Case {
    const char *name;
    Visit visit;
    QString title;
    QString message;
  };
  const QList<Case> cases = {
      {"wrong state, tokens present",
       {"/callback", {{"state", "0123"}, {"idToken", "id"}, {"accessToken", "a"}}, false, true},
       QStringLiteral(u"انتهت صلاحية جلسة التحقق"),
       QStringLiteral(u"يرجى إغلاق هذه الصفحة وإعادة محاولة تسجيل الدخول من برنامج Tarnavelo.")},
      {"missing state",
       {"/callback", {{"idToken", "id"}}, false, true},
       QStringLiteral(u"انتهت صلاحية جلسة التحقق"),
       {}},
      {"no tokens",
       {"/callback", {}},
       QStringLiteral(u"لم يكتمل تسجيل الدخول"),
       QStringLiteral(u"لم يتم استلام رمز المصادقة من Google. أعد المحاولة من البرنامج.")},
      {"page error, escaped",
       {"/callback", {{"error", "<b>\"x'/&"}, {"idToken", "id"}}},
       QStringLiteral(u"لم يكتمل تسجيل الدخول"),
       QStringLiteral(u"تم إلغاء العملية أو حدث خطأ: &lt;b&gt;&quot;x&#x27;&#x2F;&amp;")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    browser_->responses.clear();
    EXPECT_FALSE(signIn({c.visit}));
    ASSERT_EQ(browser_->responses.size(), 1);
    EXPECT_EQ(browser_->responses[0].status, 200);
    EXPECT_TRUE(page(0).contains(QStringLiteral("<h1>") + c.title + QStringLiteral("</h1>")));
    if (!c.message.isEmpty()) {
      EXPECT_TRUE(page(0).contains(c.message)) << page(0).toStdString();
    }
    EXPECT_TRUE(page(0).contains(QStringLiteral("#DC2626")));
    EXPECT_FALSE(page(0).contains(QStringLiteral("2200")));
    EXPECT_FALSE(page(0).contains(QStringLiteral("<b>")));
  }
}

TEST_F(BrowserSignInTest, OtherPathsGet404AndTheWaitGoesOn) {
  const auto credential = signIn({{"/favicon.ico", {}}, {"/callback", {{"accessToken", "access-1"}}}});
  ASSERT_TRUE(credential);
  EXPECT_EQ(credential->accessToken, QStringLiteral("access-1"));
  EXPECT_EQ(browser_->responses[0].status, 404);
  EXPECT_TRUE(browser_->responses[0].body.isEmpty());
}

TEST_F(BrowserSignInTest, ASecondCallbackGetsAPageButChangesNothing) {
  const auto credential = signIn({{"/callback", {{"idToken", "first"}}}, {"/callback", {{"idToken", "second"}}}});
  ASSERT_TRUE(credential);
  EXPECT_EQ(credential->idToken, QStringLiteral("first"));
  EXPECT_EQ(browser_->responses[1].status, 200);
}

TEST_F(BrowserSignInTest, NoCallbackInTimeEndsWithNone) {
  Clock::setTimeScaleForTesting(0.001);
  EXPECT_FALSE(signIn({}));
  EXPECT_EQ(browser_->opened.size(), 1);
}

TEST_F(BrowserSignInTest, ANewSignInClosesTheServerOfTheOneWaiting) {
  Clock::setTimeScaleForTesting(0.005);  // the first one gives up waiting after 0.9 s
  auto first = DesktopGoogleAuthService::signIn(QStringLiteral("student"));
  ASSERT_EQ(browser_->opened.size(), 1);
  const QUrl firstPage = browser_->opened.first();
  Clock::setTimeScaleForTesting(1.0);  // the second one waits as long as its callback takes

  EXPECT_TRUE(signIn({{"/callback", {{"idToken", "id-2"}}}}));
  QList<HttpResponse> late;
  runTask(sendVisits({{"/callback", {{"idToken", "late"}}}}, firstPage, &late));
  ASSERT_EQ(late.size(), 1);
  EXPECT_EQ(late[0].status, 0);  // nobody listens on the first port any more
  ASSERT_TRUE(settles(first));
  EXPECT_FALSE(runTask(std::move(first)));
}

TEST_F(BrowserSignInTest, NoBrowserOrNoPageIsAFailureWithTheArabicSentence) {
  for (const bool configured : {true, false}) {
    SCOPED_TRACE(configured ? "browser refuses" : "no page configured");
    browser_->opens = !configured;
    if (!configured) Config::setForTesting(Json::object());
    EXPECT_EQ(runTask(failureOfSignIn()), DesktopGoogleAuthService::browserFailureMessage());
  }
  EXPECT_EQ(browser_->opened.size(), 1);  // an unset page never reaches the browser
}

}  // namespace
