// The configuration as the builder opens and saves it: defaults and fallbacks from the
// profile, what is kept of stored values, the slug suggestion and the map of 42 settings;
// and the poster, whose QR code reads back as the academy link.
#include <gtest/gtest.h>

#include "academy/teacher_app_config.h"
#include "academy/teacher_app_poster.h"
#include "platform/pdf/pdf_page_raster.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "support/coro.h"
#include "support/qr_decode.h"
#include "support/test_root.h"
#include "teacher_accounts/teacher_profile.h"

namespace {
namespace setting = teacher_app_settings;

TeacherProfile profileWith(const Json &appConfig) {
  TeacherProfile p;
  p.uid = QStringLiteral("AbCdEfGh1234");
  p.displayName = QStringLiteral("Mona");
  p.claimedTeacherName = QStringLiteral(u"مستر أحمد عبد الرحمن الكبير");
  p.email = QStringLiteral("mona.adel@school.eg");
  p.schoolName = QStringLiteral("Nile School");
  if (!appConfig.is_null()) p.appConfig = appConfig;
  return p;
}

TEST(TeacherAppConfigTest, HydrationFillsDefaultsAndKeepsWhatIsStored) {
  const TeacherAppDraft fresh = TeacherAppDraft::hydrate(profileWith(Json()));
  EXPECT_EQ(fresh.text(setting::appName), QStringLiteral(u"مستر أحمد عبد الرحمن الكبير"));
  EXPECT_EQ(fresh.text(setting::shortName), QStringLiteral(u"مستر أحمد عبد الرحمن الكبير").left(16));
  EXPECT_EQ(fresh.text(setting::tagline), QStringLiteral("Nile School"));
  EXPECT_EQ(fresh.text(setting::slug), QStringLiteral("mona-adel"));
  EXPECT_EQ(fresh.text(setting::sessionDuration), QStringLiteral(u"60 دقيقة"));
  EXPECT_FALSE(fresh.flag(setting::enableLiveClass));
  EXPECT_FALSE(fresh.flag(setting::showStudentFees));
  EXPECT_TRUE(fresh.flag(setting::requireStudentCode));
  EXPECT_EQ(fresh.themeHex(), QStringLiteral("#0B2C59"));

  const Json stored{{"shortName", "A name longer than sixteen"},
                    {"themeColor", "#065f46"},
                    {"enabled", "false"},
                    {"showExams", false},
                    {"teachingMode", "hybrid"},
                    {"enabledGrades", {"الصف الأول الثانوي", "Grade 13", " Grade 13 ", ""}}};
  const TeacherAppDraft kept = TeacherAppDraft::hydrate(profileWith(stored));
  EXPECT_EQ(kept.text(setting::shortName), QStringLiteral("A name longer than sixteen"));
  EXPECT_EQ(kept.themeHex(), QStringLiteral("#0B2C59"));  // lower case is outside the palette
  EXPECT_TRUE(kept.flag(setting::enabled));               // a text is not a switch
  EXPECT_FALSE(kept.flag(setting::showExams));
  EXPECT_EQ(kept.teachingMode(), QStringLiteral("hybrid"));
  EXPECT_EQ(kept.enabledGrades(), (QStringList{QStringLiteral(u"الصف الأول الثانوي"), QStringLiteral("Grade 13")}));
}

TEST(TeacherAppConfigTest, SlugSuggestions) {
  TeacherProfile p = profileWith(Json());
  EXPECT_EQ(TeacherAppDraft::suggestSlug(std::nullopt), QStringLiteral("mr-english"));
  p.appSlug = QStringLiteral(" AB ");
  EXPECT_EQ(TeacherAppDraft::suggestSlug(p), QStringLiteral("ab"));
  p.appSlug.clear();
  p.examHeaderNameEn = QStringLiteral("Mr. Ahmed Ali");
  EXPECT_EQ(TeacherAppDraft::suggestSlug(p), QStringLiteral("mr-ahmed-ali"));
  p.examHeaderNameEn = QStringLiteral(u"أحمد");
  p.email = QStringLiteral("ab@x.eg");
  EXPECT_EQ(TeacherAppDraft::suggestSlug(p), QStringLiteral("teacher-abcdef"));
}

TEST(TeacherAppConfigTest, TheMapHoldsTheFortyTwoSettingsWithoutTheClearPasscode) {
  TeacherAppDraft d = TeacherAppDraft::hydrate(profileWith(Json()));
  d.setText(setting::appName, QStringLiteral("  "));
  d.setText(setting::shortName, {});
  d.setText(setting::accessPasscode, QStringLiteral(" palm 7788 road "));
  d.setText(setting::liveClassUrl, QStringLiteral(" https://meet.example.com/x "));
  const Json map = d.buildConfig(profileWith(Json())).toMap();
  QStringList keys;
  for (auto it = map.begin(); it != map.end(); ++it) keys << QString::fromStdString(it.key());
  EXPECT_EQ(keys.mid(0, 42), teacher_app_config::settingKeys());
  EXPECT_EQ(keys.size(), 43);
  EXPECT_EQ(map["appName"], "Mona");  // the display name, not the claimed one
  EXPECT_EQ(map["shortName"], "Mona");
  EXPECT_EQ(map["liveClassUrl"], "https://meet.example.com/x");
  EXPECT_EQ(map["accessPasscode"], "");
  // Only whether a passcode is asked: nothing made from the code itself.
  EXPECT_EQ(map[teacher_app_config::kPasscodeSealedKey], true);
  EXPECT_FALSE(QString::fromUtf8(json::dump(map)).contains(QStringLiteral("7788 road")));
  d.setText(setting::accessPasscode, QStringLiteral("  "));
  EXPECT_EQ(d.buildConfig(profileWith(Json())).toMap()[teacher_app_config::kPasscodeSealedKey], false);
}

// The stored map of a fixed profile, byte for byte as the app has always written it: stored
// values kept or trimmed, blanks and values of another kind replaced by their defaults, the
// teacher's edits on top.
TEST(TeacherAppConfigTest, TheStoredMapOfAFixedProfileKeepsItsForm) {
  const Json stored{
      {"appName", "  Mona Academy  "}, {"tagline", 7},
      {"themeColor", "#4C1D95"},       {"showNotes", false},
      {"showBooking", "yes"},          {"enableLiveClass", true},
      {"teachingMode", " online "},    {"sessionDuration", "   "},
      {"qualifications", " TESOL "},   {"enabledGrades", {"الصف الأول الثانوي", " الصف الأول الثانوي", 3}},
      {"curriculumTracks", "none"},    {"accessPasscode", "1122"}};
  TeacherAppDraft d = TeacherAppDraft::hydrate(profileWith(stored));
  d.setText(setting::liveClassTitle, QStringLiteral("  Unit 3  "));
  d.setFlag(setting::showStudentFees, true);
  d.toggleTrack(QStringLiteral(u"التعليم الأزهري"));
  const std::string expected =
      R"json({"enabled":true,"appName":"Mona Academy","shortName":"مستر أحمد عبد ال","tagline":"Nile School","themeColor":"#4C1D95","announcement":"","showExams":true,"showLeaderboard":true,"showNotes":false,"showPosts":true,"showSchedules":true,"showContact":true,"showBooking":true,"enableGames":true,"enableDictionary":true,"enableDictation":true,"enableQuestionBank":true,"enableAiTutor":true,"enableStudentPortal":true,"requireStudentCode":true,"showStudentAttendance":true,"showStudentGrades":true,"showStudentRank":true,"showStudentNote":true,"showStudentFees":true,"enabledGrades":["الصف الأول الثانوي","3"],"accessPasscode":"","enableLiveClass":true,"liveClassTitle":"Unit 3","liveClassTime":"","liveClassUrl":"","liveClassPdfUrl":"","introVideoUrl":"","teachingMode":"online","sessionPriceOnline":"","monthlyPriceCenter":"","experienceYears":"","qualifications":"TESOL","sessionDuration":"60 دقيقة","responseSpeed":"يرد خلال ساعة","curriculumTracks":["التعليم الأزهري"],"showInDirectory":true,"accessPasscodeSealed":true})json";
  EXPECT_EQ(json::dump(d.buildConfig(profileWith(stored)).toMap()).toStdString(), expected);
}

class TeacherAppPosterTest : public PlatformTest {};

TEST_F(TeacherAppPosterTest, ThePosterIsOneA4PageWhoseQrCodeIsTheLink) {
  const QString link = QStringLiteral("https://academy.example.org/t/mr-ahmed");
  const PdfFontSet fonts = runTask(SharedPdfFonts::load());
  auto document = teacher_app_poster::build(fonts, {.appName = QStringLiteral(u"أكاديمية مستر أحمد 🎓"),
                                                    .tagline = {},
                                                    .link = link,
                                                    .passcode = QStringLiteral("4455"),
                                                    .theme = QColor(0x06, 0x5F, 0x46)});
  const QByteArray bytes = document->toPdf();
  ASSERT_FALSE(bytes.isEmpty());
  EXPECT_EQ(document->pageCount(), 1);
  const QImage page = pdf::rasterizePdfPage(bytes, 0, 150);
  if (const QString out = qEnvironmentVariable("TARNAVELO_POSTER_PNG"); !out.isEmpty()) page.save(out);
  EXPECT_NEAR(page.width() / double(page.height()), 595.28 / 841.89, 0.01);
  EXPECT_EQ(decodeQrCode(page), link);
  EXPECT_EQ(teacher_app_poster::documentName(QStringLiteral("mr-ahmed")),
            QStringLiteral("teacher_app_qr_mr-ahmed.pdf"));
}

TEST(TeacherAppInviteTest, ThePasscodeLinesFollowThePasscode) {
  const QString link = QStringLiteral("https://academy.example.org/t/mr-ahmed");
  const QString plain = teacher_app_poster::invitationText(QStringLiteral("  "), link, QStringLiteral(" "));
  EXPECT_TRUE(plain.startsWith(QStringLiteral(u"تطبيق تطبيقي التعليمي الرسمي للطلاب\n")));
  EXPECT_EQ(plain.count(QLatin1Char('\n')), 5);
  EXPECT_TRUE(plain.contains(link + QStringLiteral("\n")));
  const QString guarded = teacher_app_poster::invitationText(QStringLiteral("Mona"), link, QStringLiteral("4455"));
  EXPECT_EQ(guarded.count(QLatin1Char('\n')), 7);
  EXPECT_TRUE(guarded.endsWith(QStringLiteral(u"رمز الدخول الخاص بطلابي: 4455\n")));
}

}  // namespace
