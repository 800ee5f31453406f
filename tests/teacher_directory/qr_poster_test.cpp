// The QR poster: what it prints for a profile (contact lines, English name, badges, the first
// eight schedules), one A4 page whose QR code a phone reads as the app's store link, and the
// sheet whose black-and-white switch draws the document again.
#include <gtest/gtest.h>

#include <QPdfDocument>

#include "pdf_readback.h"
#include "platform/core/config.h"
#include "platform/pdf/pdf_page_raster.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "support/coro.h"
#include "support/qr_decode.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_profile_screens/teacher_qr_card_sheet.h"
#include "platform/ui/pdf_preview_control.h"

namespace {

TeacherProfile teacher() {
  TeacherProfile p;
  p.uid = QStringLiteral("u1");
  p.displayName = QStringLiteral(u"كريم فؤاد");
  p.examHeaderNameEn = QStringLiteral("Karim Fouad");
  p.schoolName = QStringLiteral(u"مدرسة النور");
  p.governorate = QStringLiteral(u"الجيزة");
  p.phone = QStringLiteral("01012345678");
  p.telegram = QStringLiteral("@karim_en");
  for (int i = 0; i < 10; ++i)
    p.centerSchedules.append(
        Json{{"centerName", json::toStd(QStringLiteral(u"سنتر %1").arg(i))}, {"days", "Sat"}, {"time", ""}});
  return p;
}

TEST(QrPosterContent, ContactLinesBadgesAndSchedules) {
  TeacherQrPosterInputs in{3.96, false, 12, teacher(), QStringLiteral(u"كريم فؤاد")};
  TeacherQrPosterContent c = TeacherQrPosterPdfBuilder::content(in);
  EXPECT_EQ(c.whatsapp, QStringLiteral("01012345678"));  // no WhatsApp field: the phone, once
  EXPECT_TRUE(c.phone.isEmpty());
  EXPECT_EQ(c.englishName, QStringLiteral("Karim Fouad"));
  EXPECT_EQ(c.schoolLine, QStringLiteral(u"مدرسة النور  •  الجيزة"));
  EXPECT_EQ(c.badges, (QStringList{QStringLiteral(u"12 مذكرة مجانية"), QStringLiteral(u"التقييم: 4.0 / 5"),
                                   QStringLiteral(u"10 مواعيد متاحة")}));
  EXPECT_EQ(c.schedules.size(), TeacherQrPosterPdfBuilder::maxScheduleRows);
  EXPECT_EQ(c.schedules.first().when, QStringLiteral("Sat"));
  EXPECT_EQ(c.schedules.first().status, QStringLiteral(u"متاح للتسجيل"));
  EXPECT_TRUE(c.showContact);

  TeacherProfile p = teacher();
  p.examHeaderNameEn = QStringLiteral(u"كريم فؤاد");
  p.whatsapp = QStringLiteral("01198765432");
  c = TeacherQrPosterPdfBuilder::content({std::nullopt, false, 0, p, QStringLiteral(u"كريم فؤاد")});
  EXPECT_TRUE(c.englishName.isEmpty());
  EXPECT_EQ(c.phone, QStringLiteral("01012345678"));
  p.allowContact = false;
  p.centerSchedules.clear();
  c = TeacherQrPosterPdfBuilder::content({std::nullopt, false, 0, p, QStringLiteral(u"كريم فؤاد")});
  EXPECT_FALSE(c.showContact);
  EXPECT_TRUE(c.whatsapp.isEmpty());
  EXPECT_TRUE(c.badges.isEmpty());

  c = TeacherQrPosterPdfBuilder::content({std::nullopt, false, 0, std::nullopt, QStringLiteral(u"مستر حازم")});
  EXPECT_FALSE(c.showContact);
  EXPECT_TRUE(c.bio.startsWith(QStringLiteral(u"معلم معتمد عبر منصة Tarnavelo")));
}

class QrPosterPdfTest : public PlatformTest {
 protected:
  void SetUp() override {
    SharedPdfFonts::resetForTesting();
    Config::setForTesting(Json{{"app", {{"packageId", "com.tarnavelo.app"}}}});
  }
};

TEST_F(QrPosterPdfTest, OneA4PageWhoseCodeReadsAsTheStoreLink) {
  EXPECT_EQ(TeacherQrPosterPdfBuilder::qrData(),
            QStringLiteral("https://play.google.com/store/apps/details?id=com.tarnavelo.app"));
  for (const bool bw : {false, true}) {
    const QByteArray bytes =
        runTask(TeacherQrPosterPdfBuilder::buildPosterPdf({4.5, bw, 3, teacher(), QStringLiteral(u"كريم فؤاد")}));
    auto pdf = readBack(bytes);
    ASSERT_TRUE(pdf->ok);
    ASSERT_EQ(pdf->doc.pageCount(), 1);
    const QSizeF size = pdf->doc.pagePointSize(0);
    EXPECT_NEAR(size.width(), 595.28, 1);
    EXPECT_NEAR(size.height(), 841.89, 1);
    const QString text = pdf->text(0);
    for (const QString &expected :
         {QStringLiteral("Karim Fouad"), QStringLiteral("01012345678"), QStringLiteral("App"), QStringLiteral("karim")})
      EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    const QImage page = pdf::rasterizePdfPage(bytes, 0, 150);
    if (const QString out = qEnvironmentVariable("TARNAVELO_QR_POSTER"); !out.isEmpty())
      page.save(out + (bw ? "_bw.png" : ".png"));
    EXPECT_EQ(decodeQrCode(page), TeacherQrPosterPdfBuilder::qrData());
  }
}

TEST_F(QrPosterPdfTest, TheSwitchDrawsThePreviewAgainAndTwiceReturnsToColour) {
  TeacherQrBusinessCardSheet sheet({std::nullopt, false, 0, std::nullopt, QStringLiteral(u"مستر حازم")}, {});
  sheet.resize(700, 900);
  sheet.show();
  ASSERT_TRUE(eventually([&] { return sheet.preview()->renderedKey() == QStringLiteral("teacher_qr_poster_false"); }));
  sheet.setBlackAndWhite(true);
  ASSERT_TRUE(eventually([&] { return sheet.preview()->renderedKey() == QStringLiteral("teacher_qr_poster_true"); }));
  sheet.setBlackAndWhite(false);
  ASSERT_TRUE(eventually([&] { return sheet.preview()->renderedKey() == QStringLiteral("teacher_qr_poster_false"); }));
  EXPECT_EQ(sheet.preview()->renderCount(), 3);
}

}  // namespace
