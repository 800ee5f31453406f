// Mixed Arabic and English lines in a PDF, read back from the file in the order they print.
#include <gtest/gtest.h>

#include "pdf_readback.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_text.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "support/visual_order.h"

namespace {

class MixedDirectionPdfTest : public PlatformTest {};

TEST_F(MixedDirectionPdfTest, EachRunPrintsInItsOrderWithItsBrackets) {
  struct Case {
    const char16_t *text;
    pdf::TextDirection direction;
    const char16_t *anchor;  // a piece of the line to find it by
    // Left to right without spaces; an Arabic stretch as it is spelt, a bracket as it is drawn
    // (the old layout drew the grade's ")English 9(").
    const char16_t *seen;
  };
  const Case cases[] = {
      {u"Grade: 1st Year Secondary (General)   |   Teacher: أحمد محمد   |   Marks: 30", pdf::TextDirection::leftToRight,
       u"Grade", u"Grade:1stYearSecondary(General)|Teacher:أحمدمحمد|Marks:30"},
      {u"الصف الثالث (English 9)", pdf::TextDirection::automatic, u"English", u"(English9)الصفالثالث"},
      {u"مراجعة الوحدة — Unit 3: Food (Part 2)", pdf::TextDirection::automatic, u"Food",
       u"Unit3:Food(Part2)—مراجعةالوحدة"},
      {u"am / is / are + V-ing (المضارع)", pdf::TextDirection::leftToRight, u"V-ing", u"am/is/are+V-ing(المضارع)"},
      // A bracketed English gloss that ends an Arabic sentence leaves the sentence its stop.
      {u"الكلمات الشائعة (Sight Words).", pdf::TextDirection::automatic, u"Sight", u".(SightWords)الكلماتالشائعة"},
  };
  const PdfFontSet fonts = runTask(SharedPdfFonts::load());
  pdf::TextStyle style = SharedPdfFonts::enStyle(fonts, Qt::black, 13);
  style.arabicFamilies = SharedPdfFonts::arStyle(fonts, false, Qt::black, 13).families;
  pdf::Document doc(pdf::PageFormat::a4Portrait());
  doc.setSpacing(12);
  for (const Case &c : cases) doc.add(pdf::text(QString::fromUtf16(c.text), style, {.direction = c.direction}));
  auto pdf = readBack(doc.toPdf());
  ASSERT_TRUE(pdf->ok);
  for (const Case &c : cases) {
    EXPECT_EQ(visual_order::ofPdfLine(pdf->doc, 0, QString::fromUtf16(c.anchor)), QString::fromUtf16(c.seen))
        << QString::fromUtf16(c.text).toStdString();
  }
}

// A name that carries direction controls of its own prints in its own order, in an Arabic line
// and in an English one.
TEST_F(MixedDirectionPdfTest, ANameThatCarriesDirectionControlsPrintsInItsOwnOrder) {
  const PdfFontSet fonts = runTask(SharedPdfFonts::load());
  pdf::TextStyle style = SharedPdfFonts::enStyle(fonts, Qt::black, 13);
  style.arabicFamilies = SharedPdfFonts::arStyle(fonts, false, Qt::black, 13).families;
  pdf::Document doc(pdf::PageFormat::a4Portrait());
  doc.setSpacing(12);
  doc.add(
      pdf::text(QStringLiteral(u"Student: \u202Eevil name"), style, {.direction = pdf::TextDirection::leftToRight}));
  doc.add(
      pdf::text(QStringLiteral(u"الطالب \u2067\u202Dmean name"), style, {.direction = pdf::TextDirection::automatic}));
  auto pdf = readBack(doc.toPdf());
  ASSERT_TRUE(pdf->ok);
  EXPECT_EQ(visual_order::ofPdfLine(pdf->doc, 0, QStringLiteral("Student")), QStringLiteral("Student:evilname"));
  EXPECT_EQ(visual_order::ofPdfLine(pdf->doc, 0, QStringLiteral("mean")), QStringLiteral(u"meannameالطالب"));
}

}  // namespace
