#include <gtest/gtest.h>

#include <QUrlQuery>

#include "platform/core/platform_services.h"
#include "platform/core/url_launcher.h"
#include "support/fake_devices.h"
#include "support/test_root.h"
#include "teacher_accounts/whatsapp_launch_helper.h"

namespace {

TEST(WhatsAppPhone, EgyptianNumbersAsTeachersTypeThem) {
  const struct {
    QString typed;
    QString digits;
  } cases[] = {
      {QStringLiteral("010 1234-5678"), QStringLiteral("201012345678")},
      {QStringLiteral("1012345678"), QStringLiteral("201012345678")},
      {QStringLiteral("+20 101 234 5678"), QStringLiteral("201012345678")},
      {QStringLiteral("0020 1012345678"), QStringLiteral("201012345678")},
      {QStringLiteral("010123456"), QStringLiteral("010123456")},
      {QStringLiteral(u"٠١٠١٢٣٤٥٦٧٨"), QString()},
      {QStringLiteral("+966 50 123 4567"), QStringLiteral("966501234567")},
  };
  for (const auto &c : cases)
    EXPECT_EQ(WhatsAppLaunchHelper::normalizePhone(c.typed), c.digits) << c.typed.toStdString();
}

class WhatsAppLaunchTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformServices services;
    services.urlLauncher = launcher_;
    Platform::install(services);
  }
  std::shared_ptr<RecordingUrlLauncher> launcher_ = std::make_shared<RecordingUrlLauncher>();
};

TEST_F(WhatsAppLaunchTest, TheMessageArrivesWhole) {
  const QString message = QStringLiteral(u"ولي الأمر الكريم،\nالحصة غداً & الواجب؟ 100%");
  ASSERT_TRUE(WhatsAppLaunchHelper::openChat(message, QStringLiteral("01012345678")));
  ASSERT_EQ(launcher_->opened.size(), 1);
  const QUrl url = launcher_->opened.first();
  EXPECT_EQ(url.scheme(), QStringLiteral("https"));
  EXPECT_EQ(url.path(), QStringLiteral("/201012345678"));
  EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), message);
  EXPECT_TRUE(isLaunchableUrl(url));

  ASSERT_TRUE(WhatsAppLaunchHelper::openShareText(message));
  EXPECT_EQ(launcher_->opened.last().path(), QStringLiteral("/"));
}

TEST_F(WhatsAppLaunchTest, ANumberWithoutLatinDigitsLaunchesNothing) {
  EXPECT_FALSE(WhatsAppLaunchHelper::openChat(QStringLiteral("hi"), QStringLiteral(u"٠١٠١٢٣٤٥٦٧٨")));
  EXPECT_TRUE(launcher_->opened.isEmpty());
}

}  // namespace
