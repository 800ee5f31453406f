// The parent's reports: the WhatsApp text with its portal link, and the A4 PDF read back.
#include <gtest/gtest.h>

#include "ledger_fixtures.h"
#include "pdf_readback.h"
#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "platform/core/workspace_files.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "support/visual_order.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_groups/parent_report_pdf_builder.h"
#include "teacher_groups/student_portal_link.h"
#include "teacher_groups/teacher_groups_service.h"

namespace {
using ledger_fixtures::group;
using ledger_fixtures::student;

QStringList reportLines(const GroupStudent &s, const QString &link = {}) {
  return TeacherGroupsService::buildParentWhatsAppReport(group(QStringLiteral("g"), {s}), s, link,
                                                         QStringLiteral("Mr Ali"))
      .split(QLatin1Char('\n'));
}

TEST(ParentReportText, FiguresGradesAndTheLinkBlock) {
  const QStringList none = reportLines(student(QStringLiteral("s"), QStringLiteral("Omar")));
  ASSERT_EQ(none.size(), 7);
  EXPECT_EQ(none.at(0), QStringLiteral(u"تقرير متابعة ولي الأمر — مادة اللغة الإنجليزية"));
  EXPECT_EQ(none.at(1), QStringLiteral(u"المعلم: Mr Ali"));
  EXPECT_EQ(none.at(2), QStringLiteral(u"الطالب/ة: Omar"));
  EXPECT_EQ(none.at(4), QStringLiteral(u"نسبة الحضور: 100% (حضر 0 من 0 حصة • غياب: 0)"));
  EXPECT_EQ(none.at(5), QStringLiteral(u"نقاط المشاركة والتشجيع: 0"));
  EXPECT_EQ(none.at(6), QStringLiteral(u"لا توجد درجات مسجلة حتى الآن."));

  GroupStudent s = student(QStringLiteral("s"), QStringLiteral("Omar"), {"present", "late", "absent"},
                           {{5, 10}, {6, 10}, {7, 10}, {8, 10}, {9, 10}, {10, 10}, {4, 0}}, 3);
  s.studentCode = QStringLiteral("ST-4821");
  s.portalSecret = QStringLiteral("K7QFM2XD9P");
  const QStringList full = reportLines(s, QStringLiteral("  https://web.example/t/mr-ali?sc=ST-4821-K7QFM-2XD9P "));
  EXPECT_EQ(full.at(4), QStringLiteral(u"نسبة الحضور: 67% (حضر 2 من 3 حصص • غياب: 1)"));
  EXPECT_EQ(full.at(6), QStringLiteral(u"متوسط الدرجات: 64%"));  // (50+60+70+80+90+100+0)/7 = 64.3
  EXPECT_EQ(full.at(7), QStringLiteral(u"آخر التقييمات:"));
  EXPECT_EQ(full.mid(8, 5),
            (QStringList{QStringLiteral("- Quiz 7: 4 / 0 (0%)"), QStringLiteral("- Quiz 6: 10 / 10 (100%)"),
                         QStringLiteral("- Quiz 5: 9 / 10 (90%)"), QStringLiteral("- Quiz 4: 8 / 10 (80%)"),
                         QStringLiteral("- Quiz 3: 7 / 10 (70%)")}));
  EXPECT_EQ(
      full.mid(13),
      (QStringList{QString(),
                   QStringLiteral(u"رابط الدخول المباشر لتطبيق المعلم ومتابعة الحضور والدرجات والاختبارات والألعاب:"),
                   QStringLiteral("https://web.example/t/mr-ali?sc=ST-4821-K7QFM-2XD9P"),
                   QStringLiteral(u"كود الطالب الشخصي: ST-4821-K7QFM-2XD9P")}));
  EXPECT_EQ(reportLines(s, QStringLiteral("   ")).size(), 13);
}

class PortalLinkTest : public PlatformTest {
 protected:
  void TearDown() override { TeacherAuthService::currentProfileNotifier().set(std::nullopt); }
};

TEST_F(PortalLinkTest, TheLinkNeedsAWebHostAndASignedInTeacherAndCarriesTheFullCode) {
  GroupStudent s = student(QStringLiteral("s"), QStringLiteral("Omar"));
  s.studentCode = QStringLiteral("ST-4821");
  s.portalSecret = QStringLiteral("K7QFM2XD9P");
  Config::setForTesting(Json{{"endpoints", {{"webHost", "web.example/"}}}});
  EXPECT_EQ(student_portal_link::linkFor(s), QString());  // nobody signed in
  TeacherProfile profile;
  profile.uid = QStringLiteral("uid123");
  TeacherAuthService::currentProfileNotifier().set(profile);
  EXPECT_EQ(student_portal_link::linkFor(s), QStringLiteral("https://web.example/t/uid123?sc=ST-4821-K7QFM-2XD9P"));
  profile.appSlug = QStringLiteral(" mr-ali ");
  TeacherAuthService::currentProfileNotifier().set(profile);
  EXPECT_EQ(student_portal_link::linkFor(s), QStringLiteral("https://web.example/t/mr-ali?sc=ST-4821-K7QFM-2XD9P"));
  Config::setForTesting(Json::object());
  EXPECT_EQ(student_portal_link::linkFor(s), QString());
}

class ParentReportPdfTest : public PlatformTest {
 protected:
  void SetUp() override { Clock::setFixedNowForTesting(QDateTime(QDate(2026, 10, 5), QTime(9, 0))); }
  void TearDown() override { Clock::resetForTesting(); }
};

TEST_F(ParentReportPdfTest, OnePageWithoutGradesAndTheTableFlowingOverPagesWithMany) {
  const GroupStudent none = student(QStringLiteral("s"), QStringLiteral("Omar"), {"present", "absent"});
  const QByteArray bytes = runTask(
      ParentReportPdfBuilder::buildPdfBytes(group(QStringLiteral("g"), {none}), none, QStringLiteral("Mr Ali")));
  const auto one = readBack(bytes);
  ASSERT_TRUE(one->ok);
  EXPECT_EQ(one->doc.pageCount(), 1);
  EXPECT_NEAR(one->doc.pagePointSize(0).width(), 595.28, 1);
  EXPECT_NEAR(one->doc.pagePointSize(0).height(), 841.89, 1);
  const QString page = one->text(0);
  // The read-back orders the pieces of a line that mixes directions its own way, and what it
  // makes of Arabic punctuation depends on the font: look for words.
  for (const QString &piece :
       {QStringLiteral("2026"), QStringLiteral("Assessment & Dictation Record"), QStringLiteral("Avg: 0%"),
        QStringLiteral("(50"), QStringLiteral("Page"), QStringLiteral(u"تقييم لهذا الطالب"),
        QStringLiteral(u"ولي الأمر"), QStringLiteral("Omar")})
    EXPECT_TRUE(page.contains(piece)) << piece.toStdString() << " in " << page.toStdString();
  EXPECT_EQ(one->doc.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Parent Report - Omar"));

  GroupStudent many = student(QStringLiteral("s"), QStringLiteral("Omar"));
  for (int i = 0; i < 90; ++i)
    many.grades.append({QStringLiteral("Dictation %1").arg(i + 1), 7, 9,
                        QStringLiteral("2026-09-%1T10:00:00.000").arg(i % 28 + 1, 2, 10, QLatin1Char('0'))});
  const auto more = readBack(runTask(
      ParentReportPdfBuilder::buildPdfBytes(group(QStringLiteral("g"), {many}), many, QStringLiteral("Mr Ali"))));
  ASSERT_TRUE(more->ok);
  ASSERT_GE(more->doc.pageCount(), 2);
  const QString first = more->text(0);
  EXPECT_TRUE(first.contains(QStringLiteral("Dictation 1")));
  EXPECT_TRUE(first.contains(QStringLiteral("78%")));
  EXPECT_TRUE(first.contains(QStringLiteral("7 / 9")));
  EXPECT_TRUE(first.contains(QStringLiteral("2026-09-01")));
  // Later pages carry the running header with the student's name, and the footer.
  EXPECT_TRUE(more->text(1).contains(QStringLiteral(u"تقرير")) && more->text(1).contains(QStringLiteral(u"متابعة")))
      << more->text(1).left(200).toStdString();
  EXPECT_TRUE(more->text(1).contains(QStringLiteral("Omar")));
  EXPECT_TRUE(more->text(1).contains(QStringLiteral(u"المعلم")));
  const int last = more->doc.pageCount() - 1;
  EXPECT_TRUE(more->text(last).contains(QStringLiteral("Dictation 90")));
  EXPECT_TRUE(more->text(last).contains(QStringLiteral("Page %1 / %1").arg(last + 1)));
  EXPECT_EQ(ParentReportPdfBuilder::fileName(many), QStringLiteral("Parent_Report_Omar.pdf"));
}

// A student's name stored with a direction control reads in the paper, its title and its file
// name as it reads on the card: "Omar gnp.exe", never turned round into "Omar exe.png".
TEST_F(ParentReportPdfTest, ADisguisedNameReadsInThePaperAsOnTheCard) {
  const GroupStudent s = student(QStringLiteral("s"), QStringLiteral(u"Omar \u202Egnp.exe\u202C"));
  const auto paper = readBack(
      runTask(ParentReportPdfBuilder::buildPdfBytes(group(QStringLiteral("g"), {s}), s, QStringLiteral("Mr Ali"))));
  ASSERT_TRUE(paper->ok);
  EXPECT_EQ(visual_order::ofPdfLine(paper->doc, 0, QStringLiteral("gnp")).count(QStringLiteral("Omargnp.exe")), 1)
      << visual_order::ofPdfLine(paper->doc, 0, QStringLiteral("gnp")).toStdString();
  EXPECT_FALSE(paper->text(0).contains(QStringLiteral("exe.png")));
  EXPECT_EQ(paper->doc.metaData(QPdfDocument::MetaDataField::Title).toString(),
            QStringLiteral("Parent Report - Omar gnp.exe"));
  EXPECT_EQ(WorkspaceFiles::cleanFileName(ParentReportPdfBuilder::fileName(s), QStringLiteral(".pdf")),
            QStringLiteral("Parent_Report_Omar gnp.exe.pdf"));
}
}  // namespace
