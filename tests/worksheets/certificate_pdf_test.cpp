// Certificates and the honour board: ranks, metrics, serials and ordinals worked out from the
// recipients' texts, one landscape page per recipient, names printed as they were typed, and
// the board's podium, table and pages.
#include <gtest/gtest.h>

#include "pdf_readback.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "worksheets/certificate_pdf_builder.h"
#include "worksheets/certificate_people.h"
#include "worksheets/honor_board_pdf_builder.h"

namespace {

using Builder = CertificatePdfBuilder;

CertificateRecipient recipient(const QString &achievement, std::optional<int> rank = std::nullopt) {
  CertificateRecipient r;
  r.name = QStringLiteral("Omar");
  r.achievement = achievement;
  r.rank = rank;
  return r;
}

CertificateBatchConfig batch(QList<CertificateRecipient> recipients,
                             CertificateLanguage language = CertificateLanguage::arabic) {
  CertificateBatchConfig c;
  c.titleAr = QStringLiteral(u"شهادة تقدير");
  c.titleEn = QStringLiteral("Certificate of Achievement");
  c.reason = QStringLiteral(u"تقديراً لجهوده المتميزة وتفوقه في مادة اللغة الإنجليزية");
  c.teacherName = QStringLiteral("Mr. Hany Adel");
  c.dateText = QStringLiteral("2026/03/07");
  c.language = language;
  c.recipients = std::move(recipients);
  return c;
}

class CertificatePdfTest : public PlatformTest {};

TEST_F(CertificatePdfTest, RanksComeFromTheFieldThenTheTexts) {
  EXPECT_EQ(Builder::inferRank(recipient(QStringLiteral("#5"), 2)), 2);
  EXPECT_EQ(Builder::inferRank(recipient(QStringLiteral("#5"), 0)), 5);
  EXPECT_EQ(Builder::inferRank(recipient(QStringLiteral("#5"))), 5);
  EXPECT_EQ(Builder::inferRank(recipient(QStringLiteral(u"المركز 3"))), 3);
  EXPECT_EQ(Builder::inferRank(recipient(QStringLiteral(u"الثاني على الفصل"))), 2);
  EXPECT_EQ(Builder::inferRank(recipient(QStringLiteral(u"المركز الأول • 98%"))), 1);
  EXPECT_FALSE(Builder::inferRank(recipient(QStringLiteral("Great work"))));
  CertificateRecipient byReason = recipient(QString());
  byReason.reason = QStringLiteral("#4 in the class");
  EXPECT_EQ(Builder::inferRank(byReason), 4);
}

TEST_F(CertificatePdfTest, MetricsAndSealsFromTheAchievementLine) {
  auto m = Builder::resolveMetrics(recipient(QStringLiteral("18.5 / 20 (92%)")), true, std::nullopt);
  EXPECT_EQ(m.score, QStringLiteral("18.5 / 20"));
  EXPECT_EQ(m.performance, QStringLiteral("92%"));
  EXPECT_EQ(m.seal, QStringLiteral("92%"));
  EXPECT_EQ(m.thirdLabel, QStringLiteral("Level / Group"));
  EXPECT_EQ(m.third, QStringLiteral("Top Student"));

  m = Builder::resolveMetrics(recipient(QStringLiteral("Very good work")), false, std::nullopt);
  EXPECT_EQ(m.score, QStringLiteral("Very good work"));
  EXPECT_EQ(m.performance, QStringLiteral(u"متميز"));
  EXPECT_EQ(m.seal, QStringLiteral(u"شهادة\nتميز"));

  m = Builder::resolveMetrics(recipient(QString()), true, 1);
  EXPECT_EQ(m.score, QStringLiteral("Honors"));
  EXPECT_EQ(m.thirdLabel, QStringLiteral("Rank"));
  EXPECT_EQ(m.third, QStringLiteral("1st"));
  EXPECT_EQ(m.seal, QStringLiteral("1ST\nPLACE"));
  m = Builder::resolveMetrics(recipient(QString()), false, 1);
  EXPECT_EQ(m.third, QStringLiteral(u"المركز 1"));
  EXPECT_EQ(m.seal, m.third);

  CertificateRecipient given = recipient(QStringLiteral("1 / 2 (50%)"));
  given.scoreText = QStringLiteral("19 / 20");
  given.percentText = QStringLiteral("95%");
  m = Builder::resolveMetrics(given, false, std::nullopt);
  EXPECT_EQ(m.score, QStringLiteral("19 / 20"));
  EXPECT_EQ(m.performance, QStringLiteral("95%"));

  const struct {
    int n;
    const char *ordinal;
  } ordinals[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {11, "11th"},   {12, "12th"},  {13, "13th"},
                  {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {101, "101st"}, {111, "111th"}, {112, "112th"}};
  for (const auto &o : ordinals) EXPECT_EQ(Builder::englishOrdinal(o.n), QLatin1String(o.ordinal));
}

TEST_F(CertificatePdfTest, SerialsCarryDateCodeAndRank) {
  EXPECT_EQ(Builder::dateKey(QStringLiteral("2026/03/07")), QStringLiteral("20260307"));
  EXPECT_EQ(Builder::dateKey(QStringLiteral("7-3-26")), QStringLiteral("73260000"));
  EXPECT_EQ(Builder::dateKey(QString()), QStringLiteral("00000000"));
  EXPECT_EQ(Builder::dateKey(QStringLiteral("2026/03/07 10:45")), QStringLiteral("20260307"));
  CertificateRecipient coded = recipient(QString(), 1);
  coded.code = QStringLiteral(" st-1234 ");
  EXPECT_EQ(Builder::serialNumber(QStringLiteral("2026/03/07"), coded, 0, 1),
            QStringLiteral("CERT-TN-20260307-ST-1234-R1"));
  EXPECT_EQ(Builder::serialNumber(QStringLiteral("2026/03/07"), recipient(QString()), 2, std::nullopt),
            QStringLiteral("CERT-TN-20260307-S03"));
  EXPECT_EQ(Builder::serialNumber(QString(), recipient(QString()), 11, std::nullopt),
            QStringLiteral("CERT-TN-00000000-S12"));
}

TEST_F(CertificatePdfTest, OneLandscapePagePerRecipientWithTheirNamesAsTyped) {
  CertificateRecipient markup = recipient(QStringLiteral("#2 • 29 / 30"));
  markup.name = QStringLiteral("<b>Ali</b> & Co");
  markup.group = QStringLiteral("3/2");
  const QList<CertificateRecipient> people = {recipient(QStringLiteral("30 / 30"), 1), markup, recipient(QString())};
  auto pdf = readBack(runTask(Builder::buildPdfBytes(batch(people, CertificateLanguage::english))));
  ASSERT_TRUE(pdf->ok);
  ASSERT_EQ(pdf->doc.pageCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(pdf->doc.pagePointSize(i).width(), 841.89, 0.5);
    EXPECT_NEAR(pdf->doc.pagePointSize(i).height(), 595.28, 0.5);
  }
  const QString second = pdf->text(1);
  for (const char *expected :
       {"<b>Ali</b> & Co", "Certificate of Achievement", "This certificate is proudly presented to",
        "In recognition of outstanding dedication and achievement in English.", "Class / Group: 3/2",
        "CERT-TN-20260307-S02-R2", "DATE: 2026/03/07", "VERIFIED BY TARNAVELO", "2nd", "29 / 30", "Mr. Hany Adel",
        "Tarnavelo"})
    EXPECT_TRUE(second.contains(QString::fromUtf8(expected))) << expected << "\n" << second.toStdString();
  EXPECT_TRUE(pdf->text(0).contains(QStringLiteral("CERT-TN-20260307-S01-R1")));
  EXPECT_TRUE(pdf->text(2).contains(QStringLiteral("CERT-TN-20260307-S03")));
}

TEST_F(CertificatePdfTest, EveryStudentOfAPastedListCarriesTheirOwnRank) {
  CertificatePeople people;
  ASSERT_TRUE(people.replaceWithNames(QStringLiteral(u"علي\nمنى\nعمر\n"), QStringLiteral("3/2")));
  people.add(QStringLiteral(u"سارة"), QString(), QStringLiteral(u"المركز الخامس"), QString());
  people.add(QStringLiteral(u"هدى"), QString(), QStringLiteral(u"المركز 5 • 90%"), QString());
  auto pdf = readBack(runTask(Builder::buildPdfBytes(batch(people.recipients))));
  ASSERT_TRUE(pdf->ok);
  ASSERT_EQ(pdf->doc.pageCount(), 5);
  // The serial carries the rank the page's metric and seal show.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(pdf->text(i).contains(QStringLiteral("-S0%1-R%1").arg(i + 1))) << i << pdf->text(i).toStdString();
  EXPECT_FALSE(pdf->text(3).contains(QStringLiteral("-S04-R"))) << "a rank in words past the third is none";
  EXPECT_TRUE(pdf->text(4).contains(QStringLiteral("-S05-R5")));
}

TEST_F(CertificatePdfTest, AnEmptyBatchPrintsTheSampleRecipient) {
  CertificateBatchConfig c = batch({});
  c.institution = QStringLiteral("  ");
  auto pdf = readBack(runTask(Builder::buildPdfBytes(c)));
  ASSERT_EQ(pdf->doc.pageCount(), 1);
  const QString text = pdf->text(0);
  EXPECT_TRUE(text.contains(QStringLiteral("CERT-TN-20260307-S01"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("TARNAVELO")));
}

HonorBoardConfig board(int entries) {
  HonorBoardConfig c;
  c.boardTitle = QStringLiteral("Honour Board");
  c.gradeOrExam = QStringLiteral("English Term 1");
  c.teacherName = QStringLiteral("Mr. Hany Adel");
  c.dateText = QStringLiteral("2026/03/07");
  for (int i = 0; i < entries; ++i)
    c.entries << HonorBoardEntry{i + 1, QStringLiteral("Student %1").arg(i + 1),
                                 i == 1 ? QString() : QStringLiteral("%1 / 30").arg(30 - i),
                                 QStringLiteral("Excellent")};
  return c;
}

TEST_F(CertificatePdfTest, TheHonourBoardListsEveryEntryWithPodiumAndSummary) {
  auto pdf = readBack(runTask(HonorBoardPdfBuilder::buildPdfBytes(board(5))));
  ASSERT_TRUE(pdf->ok);
  ASSERT_EQ(pdf->doc.pageCount(), 1);
  EXPECT_NEAR(pdf->doc.pagePointSize(0).width(), 595.28, 0.5);
  const QString text = pdf->text(0);
  EXPECT_EQ(text.count(QStringLiteral("Student 1")), 3);  // the summary, the podium and the table
  EXPECT_EQ(text.count(QStringLiteral("Student 4")), 1);  // the table only
  EXPECT_TRUE(text.contains(QStringLiteral("#5")));
  EXPECT_TRUE(text.contains(QStringLiteral("PAGE 1 / 1")));
  EXPECT_TRUE(text.contains(QStringLiteral("-")));  // the empty score of the second entry
  EXPECT_TRUE(text.contains(QStringLiteral("Honour Board")));
}

TEST_F(CertificatePdfTest, ALongBoardRunsOntoPagesWithTheRunningHeader) {
  auto pdf = readBack(runTask(HonorBoardPdfBuilder::buildPdfBytes(board(60))));
  const int pages = pdf->doc.pageCount();
  ASSERT_GE(pages, 2);
  for (int page = 2; page <= pages; ++page) {
    const QString text = pdf->text(page - 1);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Honour Board — English Term 1"))) << page;
    EXPECT_TRUE(text.contains(QStringLiteral("PAGE %1 / %2").arg(page).arg(pages))) << page;
  }
  const auto empty = readBack(runTask(HonorBoardPdfBuilder::buildPdfBytes(board(0))));
  ASSERT_EQ(empty->doc.pageCount(), 1);
  EXPECT_TRUE(empty->text(0).contains(QString::fromUtf8("—")));
}

}  // namespace
