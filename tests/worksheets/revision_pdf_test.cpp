// The revision sheet PDF read back: A4 pages, the sections that print and their caps, the
// header and footer texts of every page, the font scale clamp and the ink-saver colours.
#include <gtest/gtest.h>

#include <QPdfDocument>
#include <QRegularExpression>

#include "pdf_readback.h"
#include "platform/pdf/pdf_page_raster.h"
#include "sheet_samples.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "worksheets/unit_revision_pdf_builder.h"

namespace {

using sheet_samples::sampleSheet;

QByteArray build(const UnitRevisionSheetModel &sheet) { return runTask(UnitRevisionPdfBuilder::buildPdfBytes(sheet)); }

QString allText(ReadBack &pdf) {
  QString out;
  for (int i = 0; i < pdf.doc.pageCount(); ++i) out += pdf.text(i) + QLatin1Char('\n');
  return out;
}

// The text engine reads a line that mixes scripts in its own order ("Notes & Key Answer" for a
// section bar, the score line back to front), so mixed lines are checked word by word.
bool hasWords(const QString &text, const QString &phrase) {
  for (const QString &word : phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    if (!text.contains(word)) return false;
  return true;
}

bool hasScore(const QString &text, int drills) {
  const QRegularExpression score(QStringLiteral("Score: \\.{7} / %1\\b|\\b%1: \\.{7} / Score").arg(drills));
  return text.contains(score);
}

class RevisionPdfTest : public PlatformTest {};

TEST_F(RevisionPdfTest, ACapsuleOnA4WithItsHeaderSectionsAndFooter) {
  const UnitRevisionSheetModel sheet = sampleSheet(10, 5);
  const QByteArray bytes = build(sheet);
  auto pdf = readBack(bytes);
  ASSERT_TRUE(pdf->ok);
  const int pages = pdf->doc.pageCount();
  ASSERT_GE(pages, 1);
  for (int i = 0; i < pages; ++i) {
    const QSizeF size = pdf->doc.pagePointSize(i);
    EXPECT_NEAR(size.width(), 595.28, 0.5);
    EXPECT_NEAR(size.height(), 841.89, 0.5);
    EXPECT_TRUE(pdf->text(i).contains(QStringLiteral("Page %1 / %2").arg(i + 1).arg(pages)));
    EXPECT_TRUE(pdf->text(i).contains(QStringLiteral("Tel: 0100 123 4567")));
  }
  EXPECT_EQ(pdf->doc.metaData(QPdfDocument::MetaDataField::Title).toString(),
            QStringLiteral("Unit 4: Art and Expression - Unit Revision Capsule"));
  // The author is carried in the document's XMP metadata.
  EXPECT_TRUE(bytes.contains("<dc:creator><rdf:Seq><rdf:li>Mr. Samir</rdf:li>"));
  const QString text = allText(*pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("word9")));
  for (const char *expected : {"Unit 4: Art and Expression", "Example: Although it rained, we went out.",
                               "He stayed home [because] he was ill.", "Chapter 1: The Hidden Island",
                               "1. Drill 0: Although it was late, he ..... working.", "a) opt0"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  for (const char *expected : {"1. Key Vocabulary Capsule", "2. Grammar Capsule", "3. Exam Traps & Confusables",
                               "4. Story & Writing Tips", "5. Quick Unit Drills", "Answer Key & Notes"})
    EXPECT_TRUE(hasWords(text, QString::fromUtf8(expected))) << expected;
  EXPECT_TRUE(hasScore(text, 5));
}

TEST_F(RevisionPdfTest, TheCompactLayoutCapsWordsAndDrillsWhileTheScoreCountsAll) {
  const UnitRevisionSheetModel sheet = sampleSheet(30, 12);
  const QString text = allText(*readBack(build(sheet)));
  // A compact cell shares its line with the Arabic meaning: the word is looked for alone.
  EXPECT_TRUE(text.contains(QStringLiteral("word23")));
  EXPECT_FALSE(text.contains(QStringLiteral("word24")));
  EXPECT_TRUE(text.contains(QStringLiteral("8. Drill 7")));
  EXPECT_FALSE(text.contains(QStringLiteral("9. Drill 8")));
  EXPECT_TRUE(hasScore(text, 12));

  const UnitRevisionSheetModel booklet = sheet.copyWith({.layoutMode = RevisionSheetLayoutMode::fullBooklet});
  auto pdf = readBack(build(booklet));
  const QString bookletText = allText(*pdf);
  EXPECT_TRUE(bookletText.contains(QStringLiteral("word29")));
  EXPECT_TRUE(bookletText.contains(QStringLiteral("12. Drill 11")));
  EXPECT_TRUE(bookletText.contains(QStringLiteral("Syn: calm, quiet")));
  EXPECT_TRUE(hasWords(bookletText, QStringLiteral("Word & POS")));
  // Later pages carry the running header with the unit and their number.
  ASSERT_GE(pdf->doc.pageCount(), 2);
  const int pages = pdf->doc.pageCount();
  for (int page = 2; page <= pages; ++page) {
    const QString pageText = pdf->text(page - 1);
    EXPECT_TRUE(pageText.contains(QStringLiteral("Page %1 / %2").arg(page).arg(pages))) << page;
    EXPECT_TRUE(pageText.contains(QStringLiteral("Unit 4: Art and Expression"))) << page;
    EXPECT_FALSE(pageText.contains(QStringLiteral("Score:"))) << page;
  }
}

TEST_F(RevisionPdfTest, SectionsLeftOutStillLeaveHeaderAndFooter) {
  UnitRevisionSheetModel sheet = sampleSheet(6, 3).copyWith({.includeVocab = false,
                                                             .includeGrammar = false,
                                                             .includeExamTraps = false,
                                                             .includeWritingAndStory = false,
                                                             .includePracticeDrills = false,
                                                             .includeStudentBar = false});
  auto pdf = readBack(build(sheet));
  ASSERT_EQ(pdf->doc.pageCount(), 1);
  const QString text = pdf->text(0);
  EXPECT_FALSE(text.contains(QStringLiteral("Key Vocabulary")));
  EXPECT_FALSE(text.contains(QStringLiteral("Quick Unit Drills")));
  EXPECT_FALSE(text.contains(QStringLiteral("Score:")));
  EXPECT_TRUE(text.contains(QStringLiteral("Page 1 / 1")));

  // An answer key with no printed drill is no answer key.
  QList<RevisionMcqDrill> drills = sampleSheet(1, 3).drills;
  for (RevisionMcqDrill &d : drills) d = d.copyWith(false);
  const QString noDrills = allText(*readBack(build(sampleSheet(6, 0).copyWith({.drills = drills}))));
  EXPECT_FALSE(noDrills.contains(QStringLiteral("Answer")));
  EXPECT_TRUE(hasScore(noDrills, 0));
}

TEST_F(RevisionPdfTest, AnswerKeyClampsAnIndexBeyondTheOptions) {
  UnitRevisionSheetModel sheet = sampleSheet(2, 1);
  sheet.drills[0].correctIndex = 9;
  sheet.drills[0].rationale.clear();  // an English-only line reads back in order
  EXPECT_TRUE(allText(*readBack(build(sheet))).contains(QStringLiteral("1) d: opt3")));
}

TEST_F(RevisionPdfTest, TitlesFollowTheLayoutUnlessCustom) {
  UnitRevisionSheetModel sheet = sampleSheet(1, 0);
  EXPECT_EQ(UnitRevisionPdfBuilder::sheetTitle(sheet), QStringLiteral(u"كبسولة مراجعة الوحدة 4"));
  sheet =
      sheet.copyWith({.customSheetTitle = QStringLiteral("   "), .layoutMode = RevisionSheetLayoutMode::fullBooklet});
  EXPECT_EQ(UnitRevisionPdfBuilder::sheetTitle(sheet), QStringLiteral(u"ملزمة مراجعة الوحدة 4 الكاملة"));
  EXPECT_EQ(UnitRevisionPdfBuilder::sheetTitle(sheet.copyWith({.customSheetTitle = QStringLiteral(" Final ")})),
            QStringLiteral("Final"));
  EXPECT_EQ(UnitRevisionPdfBuilder::cleanText(QString::fromUtf8("  Well \tdone  ✅ 🎉 ok\tso\nnext ")),
            QStringLiteral("Well done ok\tso\nnext"));
}

TEST_F(RevisionPdfTest, FontScaleIsHeldBetweenItsLimits) {
  const UnitRevisionSheetModel sheet = sampleSheet(8, 4);
  const auto page = [&](double scale) {
    return pdf::rasterizePdfPage(build(sheet.copyWith({.fontScale = scale})), 0, 30);
  };
  EXPECT_EQ(page(2.0), page(1.18));
  EXPECT_EQ(page(0.5), page(0.82));
  EXPECT_NE(page(1.0), page(1.18));
}

// Ink saver prints in black, white and greys (its accent is a near-black slate).
TEST_F(RevisionPdfTest, InkSaverHasNoColour) {
  const auto colouredPixels = [](const QImage &image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (QColor(image.pixel(x, y)).hsvSaturation() > 80 && QColor(image.pixel(x, y)).value() > 80) ++count;
    return count;
  };
  const UnitRevisionSheetModel sheet = sampleSheet(10, 4);
  EXPECT_GT(colouredPixels(pdf::rasterizePdfPage(build(sheet), 0, 40)), 500);
  const QByteArray ink = build(sheet.copyWith({.theme = RevisionSheetTheme::inkSaverBw}));
  EXPECT_EQ(colouredPixels(pdf::rasterizePdfPage(ink, 0, 40)), 0);
}

TEST_F(RevisionPdfTest, TheWatermarkNeedsATeacherName) {
  const UnitRevisionSheetModel sheet = sampleSheet(4, 2);
  const auto page = [&](const UnitRevisionSheetModel &s) { return pdf::rasterizePdfPage(build(s), 0, 30); };
  EXPECT_NE(page(sheet.copyWith({.includeWatermark = true})), page(sheet));
  const UnitRevisionSheetModel nameless = sheet.copyWith({.teacherName = QStringLiteral("  ")});
  EXPECT_EQ(page(nameless.copyWith({.includeWatermark = true})), page(nameless));
}

}  // namespace
