// The contact card's links and blocks: only tel: and the services' own https addresses are
// ever opened, whatever a profile holds; WhatsApp falls back to the phone only when its field
// is absent; and the card shows the block the viewer's relation to the page calls for.
#include <QPushButton>
#include <QUrlQuery>

#include "platform/core/platform_services.h"
#include "platform/core/url_launcher.h"
#include "platform/ui/snack_bar.h"
#include "support/fake_devices.h"
#include "teacher_accounts/contact_links.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_profile_screens/teacher_contact_card.h"
#include "teacher_profile_screens/teacher_contact_links.h"

namespace {

QString linkText(const typed_link::Reading &link) {
  return link.url.isEmpty() ? QStringLiteral("none") : link.url.toString(QUrl::FullyEncoded);
}

TEST(ContactLinks, OnlySafeLinksAreBuilt) {
  struct Case {
    const char *kind;
    QString value;
    QString expected;  // without the message
  };
  const QList<Case> cases{
      {"wa", QStringLiteral("010 1234-5678"), QStringLiteral("https://wa.me/201012345678")},
      {"wa", QStringLiteral("+971 50 123 4567"), QStringLiteral("https://wa.me/971501234567")},
      {"wa", QStringLiteral("00971501234567"), QStringLiteral("https://wa.me/971501234567")},
      {"wa", QStringLiteral("call me"), QStringLiteral("none")},
      {"wa", QStringLiteral("01O0abc12345"), QStringLiteral("none")},  // letters among the digits
      {"wa", QStringLiteral(u"٠١٠١٢٣٤٥٦٧٨"), QStringLiteral("https://wa.me/201012345678")},
      {"tel", QStringLiteral("010-1234 5678"), QStringLiteral("tel:01012345678")},
      {"tel", QStringLiteral("(02) 2345-6789"), QStringLiteral("tel:0223456789")},
      {"tel", QStringLiteral("+20 2 2345 6789"), QStringLiteral("tel:+20223456789")},
      {"tel", QStringLiteral("javascript:alert(1)"), QStringLiteral("tel:1")},  // the digits alone, no scheme
      {"tg", QStringLiteral("@english_mr"), QStringLiteral("https://t.me/english_mr")},
      {"tg", QStringLiteral("https://t.me/english_mr"), QStringLiteral("https://t.me/english_mr")},
      {"tg", QStringLiteral("http://t.me/english_mr"), QStringLiteral("none")},  // not https
      {"tg", QStringLiteral("https://evil.example/t.me"), QStringLiteral("none")},
      {"tg", QStringLiteral("t.me/mychannel"), QStringLiteral("https://t.me/mychannel")},
      {"tg", QStringLiteral("../../etc"), QStringLiteral("https://t.me/../../etc")},  // a path on the host
      {"tg", QStringLiteral("javascript:alert(1)"), QStringLiteral("none")},
      {"fb", QStringLiteral("mr.karim.english"), QStringLiteral("https://www.facebook.com/mr.karim.english")},
      {"fb", QStringLiteral("https://m.facebook.com/mr.karim"), QStringLiteral("https://m.facebook.com/mr.karim")},
      {"fb", QStringLiteral("https://facebook.com.evil.example/x"), QStringLiteral("none")},
      {"fb", QStringLiteral("https://user@facebook.com/x"), QStringLiteral("none")},
      {"fb", QStringLiteral("file:///etc/passwd"), QStringLiteral("none")},
      {"fb", QStringLiteral("a/../../b"), QStringLiteral("https://www.facebook.com/a/../../b")},
      {"fb", QStringLiteral("facebook.com/mr.ahmed"), QStringLiteral("https://facebook.com/mr.ahmed")},
      {"fb", QStringLiteral("www.facebook.com/mr.ahmed"), QStringLiteral("https://www.facebook.com/mr.ahmed")},
      {"fb", QStringLiteral("fb.com/groups/123"), QStringLiteral("https://fb.com/groups/123")},
      {"fb", QStringLiteral("facebook.com.evil.example/x"),
       QStringLiteral("https://www.facebook.com/facebook.com.evil.example/x")},
  };
  for (const Case &c : cases) {
    const QString kind = QString::fromLatin1(c.kind);
    typed_link::Reading link = kind == QLatin1String("wa")    ? contact_links::whatsApp(c.value, QStringLiteral("x"))
                               : kind == QLatin1String("tel") ? contact_links::call(c.value)
                               : kind == QLatin1String("tg")  ? contact_links::telegram(c.value)
                                                              : contact_links::facebook(c.value);
    link.url.setQuery(QString());
    EXPECT_EQ(linkText(link).remove(QLatin1Char('?')), c.expected) << c.kind << " " << c.value.toStdString();
    // A value that makes no link says why, naming what it is.
    EXPECT_EQ(link.refusal.isEmpty(), c.expected != QLatin1String("none")) << c.kind << " " << c.value.toStdString();
  }
}

TEST(ContactLinks, BookingMessageCarriesTheScheduleAndEndsForTheStudentsName) {
  const QString message =
      teacher_contact::bookingMessage(QStringLiteral(u"سنتر النور"), QStringLiteral(u"السبت"),
                                      QStringLiteral(u"3 ثانوي"), QStringLiteral(u"كريم فؤاد"), QStringLiteral("5 PM"));
  EXPECT_TRUE(message.startsWith(QStringLiteral(u"السلام عليكم يا الأستاذ كريم فؤاد، ")));
  EXPECT_TRUE(message.contains(QStringLiteral(u"(3 ثانوي) في (سنتر النور) يوم (السبت) الساعة (5 PM)")));
  EXPECT_TRUE(message.endsWith(QStringLiteral(u"الطالب: ")));
  const typed_link::Reading link = contact_links::whatsApp(QStringLiteral("01012345678"), message);
  ASSERT_FALSE(link.url.isEmpty());
  EXPECT_EQ(QUrlQuery(link.url).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), message);
}

class ContactCardTest : public PlatformTest {
 protected:
  void SetUp() override {
    launcher_ = std::make_shared<RecordingUrlLauncher>();
    PlatformServices services;
    services.urlLauncher = launcher_;
    Platform::install(services);
  }
  static TeacherProfile profile() {
    TeacherProfile p;
    p.uid = QStringLiteral("u1");
    p.displayName = QStringLiteral(u"كريم فؤاد");
    return p;
  }
  static QStringList shown(const TeacherContactCard &card) {
    QStringList out;
    for (const char *name : {"ownerBanner", "contactHiddenNotice", "contactBlock", "claimBlock", "claimPendingNotice",
                             "contactLockedNotice", "whatsAppButton", "callButton", "telegramButton", "facebookButton",
                             "scheduleBox", "bookScheduleButton", "teachingLocations"})
      if (card.findChild<QWidget *>(QString::fromLatin1(name))) out << QString::fromLatin1(name);
    return out;
  }
  std::shared_ptr<RecordingUrlLauncher> launcher_;
};

TEST_F(ContactCardTest, TheCardShowsTheBlockForTheViewer) {
  TeacherProfile off = profile();
  off.allowContact = false;
  off.phone = QStringLiteral("01012345678");
  TeacherProfile none = profile();
  none.centerSchedules = {Json{{"centerName", "A"}}};  // schedules without a contact value are not shown
  struct Case {
    const char *what;
    TeacherContactCardInputs inputs;
    QStringList expected;
  };
  const QList<Case> cases{
      {"owner, contact off", {QStringLiteral("K"), off, true, true, {}}, {"ownerBanner", "contactHiddenNotice"}},
      {"visitor, contact off", {QStringLiteral("K"), off, false, false, {}}, {"contactLockedNotice"}},
      {"visitor, nothing to reach", {QStringLiteral("K"), none, false, false, {}}, {"claimBlock"}},
      {"pending claim", {QStringLiteral("K"), none, false, false, QStringLiteral("pending")}, {"claimPendingNotice"}},
      {"verified owner, nothing set", {QStringLiteral("K"), none, true, true, {}}, {"ownerBanner"}},
      {"no profile", {QStringLiteral("K"), std::nullopt, false, false, {}}, {"claimBlock"}},
  };
  for (const Case &c : cases) {
    TeacherContactCard card(c.inputs);
    EXPECT_EQ(shown(card), c.expected) << c.what;
  }
}

TEST_F(ContactCardTest, WhatsAppFallsBackToThePhoneOnlyWhenItsFieldIsAbsent) {
  TeacherProfile p = profile();
  p.phone = QStringLiteral("010 1234 5678");
  p.whatsapp = QString();  // absent
  p.centerSchedules = {Json{{"centerName", "A"}, {"grade", "3"}, {"days", "Sat"}, {"time", "5"}},
                       Json{{"centerName", "B"}, {"status", json::toStd(QStringLiteral(u"مكتمل العدد"))}}};
  TeacherContactCard card({QStringLiteral(u"كريم فؤاد"), p, false, false, {}});
  EXPECT_EQ(shown(card),
            (QStringList{"contactBlock", "whatsAppButton", "callButton", "scheduleBox", "bookScheduleButton"}));
  EXPECT_EQ(card.findChildren<QPushButton *>(QStringLiteral("bookScheduleButton")).size(),
            1);  // the full centre takes no booking
  card.findChild<QPushButton *>(QStringLiteral("bookScheduleButton"))->click();
  card.findChild<QPushButton *>(QStringLiteral("callButton"))->click();
  ASSERT_EQ(launcher_->opened.size(), 2);
  EXPECT_EQ(launcher_->opened[0].host(), QStringLiteral("wa.me"));
  EXPECT_EQ(launcher_->opened[0].path(), QStringLiteral("/201012345678"));
  EXPECT_EQ(launcher_->opened[1], QUrl(QStringLiteral("tel:01012345678")));

  p.whatsapp = QStringLiteral("");  // left empty on purpose
  card.setInputs({QStringLiteral(u"كريم فؤاد"), p, false, false, {}});
  runQueuedWork();
  EXPECT_EQ(shown(card), (QStringList{"contactBlock", "callButton", "scheduleBox"}));
}

TEST_F(ContactCardTest, AStoredUnsafeValueOpensNothingAndSaysWhy) {
  // Values another client or an older version stored: each says what is wrong with it, not
  // that the service failed to open.
  const struct {
    const char *button;
    QString facebook, telegram, whatsapp;
    const char16_t *said;
  } cases[] = {
      {"facebookButton", QStringLiteral("http://phish.example/login"), {}, {}, u"يبدأ بـ https:// فقط"},
      {"facebookButton", QStringLiteral("https://phish.example/login"), {}, {}, u"على facebook.com"},
      {"telegramButton", {}, QStringLiteral("javascript:alert(1)"), {}, u"رابط التليجرام «javascript:alert(1)»"},
      {"telegramButton", {}, QStringLiteral("file:///etc/passwd"), {}, u"يبدأ بـ https:// فقط"},
      {"whatsAppButton", {}, {}, QStringLiteral("01O0abc12345"), u"رقم واتساب المعلم يحوي حرفاً"},
      {"whatsAppButton", {}, {}, QStringLiteral("---"), u"لا يحوي أي رقم"},
  };
  for (const auto &c : cases) {
    SnackBar::resetForTesting();
    TeacherProfile p = profile();
    p.facebook = c.facebook;
    p.telegram = c.telegram;
    p.whatsapp = c.whatsapp;
    TeacherContactCard card({QStringLiteral("K"), p, false, false, {}});
    card.findChild<QPushButton *>(QString::fromLatin1(c.button))->click();
    EXPECT_TRUE(launcher_->opened.isEmpty()) << c.button;
    const auto said = SnackBar::lastShown();
    ASSERT_TRUE(said) << c.button;
    EXPECT_TRUE(said->text.contains(QString::fromUtf16(c.said))) << said->text.toStdString();
  }
}

}  // namespace
