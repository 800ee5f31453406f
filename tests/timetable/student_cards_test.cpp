// The student's identity outside the app (code, academy link, QR text, the parent's message)
// and the cards that print it.
#include <gtest/gtest.h>

#include "pdf_readback.h"
#include "platform/core/config.h"
#include "platform/pdf/pdf_page_raster.h"
#include "support/coro.h"
#include "support/qr_decode.h"
#include "support/test_root.h"
#include "timetable/student_cards_pdf_builder.h"
#include "timetable/student_qr_identity.h"

namespace {

GroupStudent cardStudent(const QString &id, const QString &name, const QString &code = {}, const QString &secret = {}) {
  GroupStudent s;
  s.id = id;
  s.name = name;
  s.studentCode = code;
  s.portalSecret = secret;
  return s;
}

TeacherGroup cardGroup(int students, const QString &grade = QStringLiteral(u"الصف الثالث الإعدادي"),
                       const QString &schedule = QStringLiteral(u"السبت 5 م")) {
  TeacherGroup g;
  g.id = QStringLiteral("grp_1");
  g.name = QStringLiteral(u"مجموعة 🌟 النخبة");
  g.gradeLabel = grade;
  g.scheduleLabel = schedule;
  for (int i = 0; i < students; ++i)
    g.students << cardStudent(QStringLiteral("st_%1").arg(i), QStringLiteral(u"طالب %1").arg(i),
                              QStringLiteral("ST-%1").arg(4000 + i), QStringLiteral("K7QFM2XD9P"));
  return g;
}

TeacherProfile cardTeacher(const QString &slug) {
  TeacherProfile p;
  p.uid = QStringLiteral("uid_1");
  p.appSlug = slug;
  return p;
}

class StudentIdentityTest : public PlatformTest {
 protected:
  void SetUp() override { Config::setForTesting(Json{{"endpoints", {{"webHost", "https://academy.example.org/"}}}}); }
};

TEST_F(StudentIdentityTest, TheCodeIsTheFullPortalCodeAndTheSameOnEveryCall) {
  const GroupStudent withSecret = cardStudent(QStringLiteral("st_1"), QStringLiteral("Omar"),
                                              QStringLiteral(" st-4821 "), QStringLiteral("K7QFM2XD9P"));
  EXPECT_EQ(StudentQrIdentity::codeFor(cardGroup(0), 0, withSecret), QStringLiteral("ST-4821-K7QFM-2XD9P"));
  const GroupStudent derived = cardStudent(QStringLiteral("st_9"), QStringLiteral("Mona"));
  EXPECT_EQ(StudentQrIdentity::codeFor(cardGroup(0), 3, derived), derived.effectiveStudentCode());
  EXPECT_EQ(StudentQrIdentity::codeFor(cardGroup(0), 3, derived), StudentQrIdentity::codeFor(cardGroup(0), 7, derived));
}

TEST_F(StudentIdentityTest, LinksAndQrTextWithAndWithoutASlug) {
  const TeacherGroup g = cardGroup(0);
  const GroupStudent s = cardStudent(QStringLiteral("st_1"), QStringLiteral(u"عمر  🎉 علي"));
  const struct {
    const char *name;
    std::optional<TeacherProfile> profile;
    QString code;
    QString link, payload;
  } cases[] = {
      {"slug trimmed", cardTeacher(QStringLiteral("  mr-karim ")), QStringLiteral("ST-4821-K7QFM-2XD9P"),
       QStringLiteral("https://academy.example.org/t/mr-karim?sc=ST-4821-K7QFM-2XD9P"),
       QStringLiteral("https://academy.example.org/t/mr-karim?sc=ST-4821-K7QFM-2XD9P")},
      {"code and slug encoded", cardTeacher(QStringLiteral("mr&k")), QStringLiteral("ST 48/21?x=1#"),
       QStringLiteral("https://academy.example.org/t/mr%26k?sc=ST%2048%2F21%3Fx%3D1%23"),
       QStringLiteral("https://academy.example.org/t/mr%26k?sc=ST%2048%2F21%3Fx%3D1%23")},
      {"blank slug", cardTeacher(QStringLiteral("   ")), QStringLiteral("ST-1"),
       QStringLiteral("https://academy.example.org"), QStringLiteral(u"VESPRA_STUDENT|ST-1|عمر علي|مجموعة النخبة")},
      {"no profile", std::nullopt, QStringLiteral("ST-1"), QStringLiteral("https://academy.example.org"),
       QStringLiteral(u"VESPRA_STUDENT|ST-1|عمر علي|مجموعة النخبة")},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(StudentQrIdentity::portalUrlFor(c.code, c.profile), c.link) << c.name;
    EXPECT_EQ(StudentQrIdentity::qrPayloadFor(c.code, g, c.profile, s), c.payload) << c.name;
  }
  // Without a configured host there is no link to print, whatever the slug.
  Config::setForTesting(Json::object());
  EXPECT_EQ(StudentQrIdentity::portalUrlFor(QStringLiteral("ST-1"), cardTeacher(QStringLiteral("mr-karim"))),
            QString());
  EXPECT_TRUE(StudentQrIdentity::qrPayloadFor(QStringLiteral("ST-1"), g, cardTeacher(QStringLiteral("mr-karim")), s)
                  .startsWith(QStringLiteral("VESPRA_STUDENT|")));
}

TEST_F(StudentIdentityTest, TheParentMessageNamesWhatTheCardHolds) {
  const GroupStudent s = cardStudent(QStringLiteral("st_1"), QStringLiteral(u"عمر"));
  const QString head = QStringLiteral(
      u"بطاقة متابعة الطالب - منصة Tarnavelo\nالمعلم: أ. كريم\nالطالب/ة: عمر\nكود الطالب التعريفي: ST-1\n");
  const QString tail = QStringLiteral(u"نرجو الاحتفاظ بالكود لاستخدامه في متابعة الحضور والتقييمات.");
  const struct {
    const char *name;
    QString grade, schedule;
    std::optional<TeacherProfile> profile;
    QString middle;
  } cases[] = {
      {"everything", QStringLiteral("Prep 3"), QStringLiteral(u"السبت 5 م"), cardTeacher(QStringLiteral("karim")),
       QStringLiteral(
           u"المجموعة: مجموعة 🌟 النخبة (Prep 3)\nالمواعيد: السبت 5 م\nرابط الدخول والمتابعة: https://academy.example.org/t/karim?sc=ST-1\n")},
      {"no grade, schedule or slug", QString(), QString(), cardTeacher(QString()),
       QStringLiteral(u"المجموعة: مجموعة 🌟 النخبة\n")},
      {"a schedule of spaces still counts", QString(), QStringLiteral("  "), std::nullopt,
       QStringLiteral(u"المجموعة: مجموعة 🌟 النخبة\nالمواعيد:   \n")},
  };
  for (const auto &c : cases)
    EXPECT_EQ(StudentQrIdentity::buildWhatsAppCardMessage(QStringLiteral("ST-1"), cardGroup(0, c.grade, c.schedule),
                                                          c.profile, s, QStringLiteral(u"أ. كريم")),
              head + c.middle + tail)
        << c.name;
}

TEST_F(StudentIdentityTest, ACardsQrCodeReadsAsTheStudentsAcademyLink) {
  const TeacherGroup g = cardGroup(1);
  const QByteArray bytes = runTask(StudentCardsPdfBuilder::buildSingleCardCr80Pdf(
      g, 0, cardTeacher(QStringLiteral("mr-karim")), g.students.first(), QStringLiteral(u"أ. كريم")));
  auto pdf = readBack(bytes);
  ASSERT_TRUE(pdf->ok);
  ASSERT_EQ(pdf->doc.pageCount(), 1);
  EXPECT_NEAR(pdf->doc.pagePointSize(0).width(), 242.65, 0.5);  // the writer keeps whole points
  EXPECT_NEAR(pdf->doc.pagePointSize(0).height(), 153.01, 0.5);
  EXPECT_EQ(pdf->doc.metaData(QPdfDocument::MetaDataField::Title).toString(),
            QStringLiteral("Student Access Card - ST-4000-K7QFM-2XD9P"));
  const QImage page = pdf::rasterizePdfPage(bytes, 0, 600);
  if (const QString out = qEnvironmentVariable("TARNAVELO_CARD_PNG"); !out.isEmpty()) page.save(out);
  EXPECT_EQ(decodeQrCode(page), QStringLiteral("https://academy.example.org/t/mr-karim?sc=ST-4000-K7QFM-2XD9P"));
  EXPECT_EQ(qrErrorCorrection(page), QStringLiteral("L")) << "the lowest level keeps the modules large on a card";
  EXPECT_TRUE(pdf->text(0).contains(QLatin1String("CARD ID: ST-4000-K7QFM-2XD9P")));
  EXPECT_TRUE(pdf->text(0).contains(QLatin1String("academy.example.org")));
}

// A card asks to be scanned only when its QR code is the academy link: without the web host or
// the teacher's saved link name it names what the code holds instead.
TEST_F(StudentIdentityTest, ACardAsksToBeScannedOnlyWhenItsCodeIsALink) {
  struct Case {
    const char *host;
    const char *slug;
    bool asksToScan;
  };
  for (const Case &c : {Case{"https://academy.example.org/", "mr-karim", true}, Case{"", "mr-karim", false},
                        Case{"https://academy.example.org/", "", false}}) {
    Config::setForTesting(Json{{"endpoints", {{"webHost", c.host}}}});
    const TeacherGroup g = cardGroup(1);
    const QByteArray bytes = runTask(StudentCardsPdfBuilder::buildSingleCardCr80Pdf(
        g, 0, cardTeacher(QString::fromLatin1(c.slug)), g.students.first(), QStringLiteral(u"أ. كريم")));
    auto pdf = readBack(bytes);
    ASSERT_TRUE(pdf->ok);
    const QString text = pdf->text(0);
    EXPECT_EQ(text.contains(QStringLiteral(u"امسح")), c.asksToScan) << c.host << " " << c.slug;
    EXPECT_EQ(text.contains(QStringLiteral(u"يحمل")), !c.asksToScan) << c.host << " " << c.slug;
  }
}

TEST_F(StudentIdentityTest, GroupsPrintOnCardPagesOrOnSheetsOfEight) {
  const struct {
    int students;
    int sheets;
  } cases[] = {{1, 1}, {3, 1}, {8, 1}, {9, 2}, {17, 3}};
  for (const auto &c : cases) {
    const TeacherGroup g = cardGroup(c.students);
    auto a4 = readBack(
        runTask(StudentCardsPdfBuilder::buildGroupCardsPdf(g, cardTeacher(QStringLiteral("k")), QStringLiteral("T"))));
    ASSERT_TRUE(a4->ok) << c.students;
    EXPECT_EQ(a4->doc.pageCount(), c.sheets) << c.students;
    EXPECT_NEAR(a4->doc.pagePointSize(0).height(), 841.89, 1) << c.students;
    EXPECT_EQ(a4->text(c.sheets - 1).count(QLatin1String("CARD ID:")), c.students - 8 * (c.sheets - 1)) << c.students;
    auto cr80 = readBack(runTask(
        StudentCardsPdfBuilder::buildGroupCardsCr80Pdf(g, cardTeacher(QStringLiteral("k")), QStringLiteral("T"))));
    ASSERT_TRUE(cr80->ok) << c.students;
    EXPECT_EQ(cr80->doc.pageCount(), c.students) << c.students;
    EXPECT_NEAR(cr80->doc.pagePointSize(c.students - 1).width(), 242.65, 0.5) << c.students;
    EXPECT_TRUE(cr80->text(c.students - 1).contains(StudentQrIdentity::codeFor(g, c.students - 1, g.students.last())));
  }
}

TEST_F(StudentIdentityTest, AGroupWithoutStudentsGivesOneA4PageThatSaysSo) {
  for (bool cardPages : {false, true}) {
    const TeacherGroup g = cardGroup(0);
    const QByteArray bytes =
        runTask(cardPages ? StudentCardsPdfBuilder::buildGroupCardsCr80Pdf(g, std::nullopt, QStringLiteral("T"))
                          : StudentCardsPdfBuilder::buildGroupCardsPdf(g, std::nullopt, QStringLiteral("T")));
    auto pdf = readBack(bytes);
    ASSERT_TRUE(pdf->ok);
    ASSERT_EQ(pdf->doc.pageCount(), 1);
    EXPECT_NEAR(pdf->doc.pagePointSize(0).width(), 595.28, 1);
    EXPECT_TRUE(pdf->text(0).contains(QStringLiteral(u"مسجلون")));
  }
}

TEST(StudentCardFiles, NamesFromGroupsAndCodesAreCleanedForTheFileSystem) {
  TeacherGroup g;
  g.name = QStringLiteral(u"../3/A: نخبة*");
  EXPECT_EQ(StudentCardsPdfBuilder::groupSheetsFileName(g), QStringLiteral(u"Student_Cards_A4_.._3_A_ نخبة_.pdf"));
  EXPECT_EQ(StudentCardsPdfBuilder::groupCardPagesFileName(g), QStringLiteral(u"Student_Cards_CR80_.._3_A_ نخبة_.pdf"));
  EXPECT_EQ(StudentCardsPdfBuilder::cardFileName(QStringLiteral("ST-1/x")),
            QStringLiteral("Student_Card_ST-1_x_CR80.pdf"));
  EXPECT_EQ(StudentCardsPdfBuilder::cardImageFallbackFileName(QStringLiteral("ST-1")),
            QStringLiteral("Student_Card_ST-1.pdf"));
}

}  // namespace
