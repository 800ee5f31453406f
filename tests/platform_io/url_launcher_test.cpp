#include <QObject>
#include <gtest/gtest.h>

#include <QDesktopServices>

#include "platform/core/url_launcher.h"

namespace {

class OpenedUrls : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl &url) { urls << url; }
};

struct LaunchCase {
  const char *url;
  bool launchable;
};

const LaunchCase kLaunchCases[] = {
    {"https://example.com/page", true},
    {"http://example.com", true},
    {"HTTPS://EXAMPLE.COM", true},
    {"mailto:teacher@example.com?subject=hi", true},
    {"tel:+201234567890", true},
    {"whatsapp://send?phone=201234567890", true},
    {"https://wa.me/201234567890", true},
    {"https://api.whatsapp.com/send?phone=201234567890", true},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"data:text/html,<b>x</b>", false},
    {"ftp://example.com/file", false},
    {"smb://server/share", false},
    {"/relative/path", false},
    {"https:///no-host", false},
    {"mailto:", false},
    {"", false},
};

TEST(UrlLauncher, OnlyWebMailPhoneAndWhatsAppLinksAreOpened) {
  OpenedUrls opened;
  for (const char *scheme :
       {"http", "https", "mailto", "tel", "whatsapp", "file", "javascript", "data", "ftp", "smb"}) {
    QDesktopServices::setUrlHandler(scheme, &opened, "open");
  }
  const auto launcher = createQtUrlLauncher();

  QList<QUrl> expected;
  for (const LaunchCase &c : kLaunchCases) {
    const QUrl url(QString::fromUtf8(c.url));
    EXPECT_EQ(isLaunchableUrl(url), c.launchable) << c.url;
    EXPECT_EQ(launcher->open(url), c.launchable) << c.url;
    if (c.launchable) expected << url;
  }
  EXPECT_EQ(opened.urls, expected);

  for (const char *scheme :
       {"http", "https", "mailto", "tel", "whatsapp", "file", "javascript", "data", "ftp", "smb"}) {
    QDesktopServices::unsetUrlHandler(scheme);
  }
}

}  // namespace

#include "url_launcher_test.moc"
