// A phone number is read as the teacher types it, whatever it is written with, or refused with
// the reason when a letter stands among its digits; a chat never opens with what is left after
// dropping such a letter.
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
      {QStringLiteral("(010) 1234-5678"), QStringLiteral("201012345678")},
      {QStringLiteral("010.1234.5678"), QStringLiteral("201012345678")},
      {QStringLiteral("Tel: 01012345678"), QStringLiteral("201012345678")},
      {QStringLiteral(u"واتساب: 01012345678 (مساءً)"), QStringLiteral("201012345678")},
      {QStringLiteral("1012345678"), QStringLiteral("201012345678")},
      {QStringLiteral("+20 101 234 5678"), QStringLiteral("201012345678")},
      {QStringLiteral("0020 1012345678"), QStringLiteral("201012345678")},
      {QStringLiteral("+01012345678"), QStringLiteral("201012345678")},  // the "+" dropped first
      {QStringLiteral("010-1234-5678+"), QStringLiteral("201012345678")},
      {QStringLiteral("010123456"), QStringLiteral("010123456")},  // 9 digits: unchanged
      {QStringLiteral("123"), QStringLiteral("123")},
      {QStringLiteral(u"٠١٠١٢٣٤٥٦٧٨"), QStringLiteral("201012345678")},                   // an Arabic keyboard's digits
      {QStringLiteral(u"۰۱۰ ۱۲۳۴ ۵۶۷۸"), QStringLiteral("201012345678")},                 // a Persian keyboard's
      {QStringLiteral(u"\u202A+20 10 1234 5678\u202C"), QStringLiteral("201012345678")},  // copied from a chat
      {QStringLiteral("+966 50 123 4567"), QStringLiteral("966501234567")},
      {QStringLiteral("+20 1O0 123 4567"), QString()},  // a capital O for a zero
      {QStringLiteral("01O12345678"), QString()},
      {QStringLiteral(u"010 أو 011 1234"), QString()},  // two numbers joined by a word
      {QStringLiteral("abc"), QString()},
  };
  for (const auto &c : cases)
    EXPECT_EQ(WhatsAppLaunchHelper::normalizePhone(c.typed), c.digits) << c.typed.toStdString();
}

TEST(WhatsAppPhone, EveryNumberWithDigitsOpensAChatAndARefusalSaysWhy) {
  const struct {
    QString typed;
    QString digits;
    const char16_t *said;  // the whole refusal; empty when a chat opens
  } cases[] = {
      {QStringLiteral("0101 234 5678"), QStringLiteral("201012345678"), u""},
      {QStringLiteral("+44 7700 900123"), QStringLiteral("447700900123"), u""},
      {QStringLiteral("012345"), QStringLiteral("012345"), u""},
      {QStringLiteral("0223456789"), QStringLiteral("0223456789"), u""},
      {QStringLiteral("+20 1O0 123 4567"),
       {},
       u"رقم ولي الأمر يحوي حرفاً لا يكون في رقم هاتف: «O». اكتب الأرقام وحدها دون حروف بينها."},
      {QStringLiteral(u"والد ليلى"), {}, u"رقم ولي الأمر لا يحوي أي رقم؛ اكتبه بالأرقام مثل 01012345678."},
      {QStringLiteral("--- ---"), {}, u"رقم ولي الأمر لا يحوي أي رقم؛ اكتبه بالأرقام مثل 01012345678."},
      {QString(), {}, u"رقم ولي الأمر لا يحوي أي رقم؛ اكتبه بالأرقام مثل 01012345678."},
  };
  for (const auto &c : cases) {
    const WhatsAppLaunchHelper::ChatNumber number = WhatsAppLaunchHelper::parentNumber(c.typed);
    EXPECT_EQ(number.digits, c.digits) << c.typed.toStdString();
    EXPECT_EQ(number.refusal, QString::fromUtf16(c.said)) << number.refusal.toStdString();
    EXPECT_EQ(WhatsAppLaunchHelper::buildWhatsAppUri(QStringLiteral("hi"), c.typed).has_value(), !c.digits.isEmpty())
        << c.typed.toStdString();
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
  for (const QString &phone : {QStringLiteral("+20 1O0 123 4567"), QStringLiteral("abc"), QStringLiteral(u"٫")})
    EXPECT_FALSE(WhatsAppLaunchHelper::openChat(QStringLiteral("hi"), phone)) << phone.toStdString();
  EXPECT_TRUE(launcher_->opened.isEmpty());
}

}  // namespace
