// The English-only print rules and the official timetable page they feed.
#include <gtest/gtest.h>

#include "pdf_readback.h"
#include "support/coro.h"
#include "timetable_fixtures.h"
#include "support/test_root.h"
#include "timetable/english_print_text.h"
#include "timetable/school_timetable_service.h"

namespace {

TEST(EnglishPrintText, ArabicIsLeftOutAndThePrintTidied) {
  const struct {
    QString in, fallback, out;
  } cases[] = {
      {QStringLiteral(u"Mr Ahmed Ali أحمد علي"), {}, QStringLiteral("Mr Ahmed Ali")},
      {QStringLiteral(u"محمد أحمد"), QStringLiteral("English Teacher"), QStringLiteral("English Teacher")},
      {QStringLiteral(u"Class (فصل) 3/A"), {}, QStringLiteral("Class 3/A")},
      {QStringLiteral(u"– Nile School • مدرسة النيل :"), {}, QStringLiteral("Nile School")},
      {QStringLiteral(u"“Hi” … there\n\n\n\nnext"), {}, QStringLiteral("\"Hi\" ... there\n\nnext")},
      {QStringLiteral("  "), QStringLiteral("Class"), QStringLiteral("Class")},
      {QStringLiteral(u"أ. كريم فؤاد"), QStringLiteral("English Teacher"), QStringLiteral("English Teacher")},
  };
  for (const auto &c : cases)
    EXPECT_EQ(english_print_text::ensureEnglishOnly(c.in, c.fallback), c.out) << c.in.toStdString();
}

TEST(EnglishPrintText, GradeIdsAndArabicTitlesGetTheirEnglishNames) {
  const struct {
    QString in, out;
  } cases[] = {
      {QStringLiteral("prep1"), QStringLiteral("Prep 1 (1st Year Preparatory)")},
      {QStringLiteral(" PREP3 "), QStringLiteral("Prep 3 (3rd Year Preparatory)")},
      {QStringLiteral("p4"), QStringLiteral("Primary 4 (4th Year Primary)")},
      {QStringLiteral("prim2"), QStringLiteral("Primary 2 (2nd Year Primary)")},
      {QStringLiteral("sec1"), QStringLiteral("Secondary 1 (1st Year Secondary)")},
      {QStringLiteral("sec2_bac"), QStringLiteral("Secondary 2 (2nd Year Secondary)")},
      {QStringLiteral(u"الصف الثالث الإعدادي"), QStringLiteral("Prep 3 (3rd Year Preparatory)")},
      {QStringLiteral(u"الصف الأول الثانوي"), QStringLiteral("Secondary 1 (1st Year Secondary)")},
      {QStringLiteral(u"الصف الخامس الابتدائي"), QStringLiteral("Primary 5 (5th Year Primary)")},
      {QStringLiteral(u"مجموعة خاصة"), QStringLiteral("English Language Grade")},
  };
  for (const auto &c : cases) EXPECT_EQ(english_print_text::englishGradeNameFor(c.in), c.out) << c.in.toStdString();
}

class OfficialTimetablePdfTest : public PlatformTest {};

TEST_F(OfficialTimetablePdfTest, OneLandscapePageOfTheWeekInEnglish) {
  const QList<SchoolTimetableSlot> periods{timetableSlot(1, 7, QStringLiteral("2/B"), QStringLiteral("sec1")),
                                           timetableSlot(2, 5, QStringLiteral("old"), QStringLiteral("p4")),
                                           timetableSlot(2, 5, QStringLiteral(u"فصل"), QStringLiteral("prep1"))};
  const QByteArray bytes = runTask(SchoolTimetableService::buildOfficialEnglishTimetablePdf(
      periods, QStringLiteral(u"أحمد علي"), QStringLiteral(u"مدرسة")));
  auto pdf = readBack(bytes);
  ASSERT_TRUE(pdf->ok);
  ASSERT_EQ(pdf->doc.pageCount(), 1);
  const QSizeF size = pdf->doc.pagePointSize(0);
  EXPECT_NEAR(size.width(), 841.89, 1);
  EXPECT_NEAR(size.height(), 595.28, 1);
  EXPECT_EQ(pdf->doc.metaData(QPdfDocument::MetaDataField::Title).toString(),
            QStringLiteral("Official School Timetable - English Teacher"));
  const QString text = pdf->text(0);
  for (const char *expected :
       {"OFFICIAL ENGLISH TEACHER TIMETABLE", "Weekly Load: 3 Periods", "Teacher: English Teacher", "Day / Period",
        "7th Period", "Wednesday", "Secondary 1", "Prep 1", "Class", "Principal: ...................."})
    EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
  // The later slot of one place wins; an Arabic-only school name leaves its line out.
  EXPECT_FALSE(text.contains(QLatin1String("old")));
  EXPECT_FALSE(text.contains(QLatin1String("Primary 4")));
  EXPECT_FALSE(text.contains(QLatin1String("School:")));
  EXPECT_FALSE(text.contains(QLatin1String("(")));
}

TEST_F(OfficialTimetablePdfTest, AnEmptyWeekPrintsEveryPlaceFree) {
  auto pdf = readBack(runTask(SchoolTimetableService::buildOfficialEnglishTimetablePdf({}, QStringLiteral("Mona Adel"),
                                                                                       QStringLiteral("Nile School"))));
  ASSERT_TRUE(pdf->ok);
  const QString text = pdf->text(0);
  EXPECT_TRUE(text.contains(QLatin1String("Weekly Load: 0 Periods")));
  EXPECT_TRUE(text.contains(QLatin1String("School: Nile School")));
  EXPECT_EQ(text.count(QLatin1String("Teacher: Mona Adel")), 2);  // the header and the signatures
  EXPECT_EQ(text.count(QLatin1Char('-')), 35);
}

}  // namespace
