// A phone number is read as the teacher means it, or refused with the reason; a chat opens only
// with a whole international number read that way, never with what is left after dropping a
// character the reader does not know.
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
      {QStringLiteral(u"٠١٠١٢٣٤٥٦٧٨"), QStringLiteral("201012345678")},                   // an Arabic keyboard's digits
      {QStringLiteral(u"۰۱۰ ۱۲۳۴ ۵۶۷۸"), QStringLiteral("201012345678")},                 // a Persian keyboard's
      {QStringLiteral(u"\u202A+20 10 1234 5678\u202C"), QStringLiteral("201012345678")},  // copied from a chat
      {QStringLiteral("+966 50 123 4567"), QStringLiteral("966501234567")},
      {QStringLiteral("+20 1O0 123 4567"), QString()},  // a capital O for a zero
      {QStringLiteral("01O0abc12345"), QString()},
      {QStringLiteral("010-1234-5678+"), QString()},  // a "+" only in front
  };
  for (const auto &c : cases)
    EXPECT_EQ(WhatsAppLaunchHelper::normalizePhone(c.typed), c.digits) << c.typed.toStdString();
}

TEST(WhatsAppPhone, OnlyAWholeNumberOpensAChatAndARefusalSaysWhy) {
  const struct {
    QString typed;
    QString digits;
    const char16_t *said;  // the whole refusal, or its opening; empty when a chat opens
  } cases[] = {
      {QStringLiteral("0101 234 5678"), QStringLiteral("201012345678"), u""},
      {QStringLiteral("+44 7700 900123"), QStringLiteral("447700900123"), u""},
      {QStringLiteral("+20 1O0 123 4567"),
       {},
       u"رقم ولي الأمر يحوي حرفاً لا يكون في رقم هاتف: «O». اكتب الأرقام وحدها؛ تُقبل المسافات والشرطات بينها وعلامة + "
       u"في أولها."},
      {QStringLiteral(u"والد ليلى"), {}, u"رقم ولي الأمر يحوي حرفاً لا يكون في رقم هاتف: «و»."},
      {QStringLiteral("--- ---"), {}, u"رقم ولي الأمر لا يحوي أي رقم؛ اكتبه بالأرقام مثل 01012345678."},
      {QString(), {}, u"رقم ولي الأمر لا يحوي أي رقم"},
      {QStringLiteral("123"), {}, u"رقم ولي الأمر «123» لا يصلح لفتح محادثة واتساب"},
      {QStringLiteral("0223456789"), {}, u"رقم ولي الأمر «0223456789» لا يصلح"},      // a local landline
      {QStringLiteral("+01012345678"), {}, u"رقم ولي الأمر «+01012345678» لا يصلح"},  // "+" and a local number
      {QStringLiteral("1234567890123456"),
       {},
       u"رقم ولي الأمر «1234567890123456» لا يصلح لفتح محادثة واتساب؛ اكتب رقم الموبايل كاملاً مثل 01012345678."},
  };
  for (const auto &c : cases) {
    const WhatsAppLaunchHelper::ChatNumber number = WhatsAppLaunchHelper::parentNumber(c.typed);
    EXPECT_EQ(number.digits, c.digits) << c.typed.toStdString();
    const QString said = QString::fromUtf16(c.said);
    if (said.isEmpty())
      EXPECT_TRUE(number.refusal.isEmpty()) << number.refusal.toStdString();
    else
      EXPECT_TRUE(number.refusal.startsWith(said)) << number.refusal.toStdString();
  }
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

// The message reads on the other side as the app showed it: a direction control in a name it
// carries would turn the name round there, a zero-width space would hide in it.
TEST_F(WhatsAppLaunchTest, TheMessageArrivesAsItReads) {
  const QString message = QStringLiteral(u"الطالب/ة: Omar \u202Egnp.exe\u202C\nالمعلم: Mr\u200B Ali");
  const QString reads = QStringLiteral(u"الطالب/ة: Omar gnp.exe\nالمعلم: Mr Ali");
  const std::optional<QUrl> chat = WhatsAppLaunchHelper::buildWhatsAppUri(message, QStringLiteral("01012345678"));
  ASSERT_TRUE(chat);
  for (const QUrl &url : {*chat, WhatsAppLaunchHelper::shareUri(message)})
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), reads);
}

TEST_F(WhatsAppLaunchTest, ANumberTheReaderRefusesLaunchesNothing) {
  for (const QString &phone : {QStringLiteral("+20 1O0 123 4567"), QStringLiteral("abc"), QStringLiteral("12345")})
    EXPECT_FALSE(WhatsAppLaunchHelper::openChat(QStringLiteral("hi"), phone)) << phone.toStdString();
  EXPECT_TRUE(launcher_->opened.isEmpty());
}

}  // namespace
