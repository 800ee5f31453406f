// The document fonts: bold text takes the bold font, the rest the base font, and the cached
// exam fonts stand behind fonts that are not theirs.
#include <gtest/gtest.h>

#include "exam_pdf/exam_pdf_template_engine.h"
#include "support/coro.h"
#include "support/test_root.h"

namespace {

class ExamPdfThemeTest : public PlatformTest {};

TEST_F(ExamPdfThemeTest, CachedFontsBackOnlyFontsThatAreNotThemselves) {
  runTask(ExamPdfTemplateEngine::ensureFontsLoaded());
  const PdfFontSet &cache = ExamPdfTemplateEngine::fonts();
  const PdfFont other{PdfFont::Source::builtinRegular, QStringLiteral("Other Sans"), false};
  const PdfFont otherBold{PdfFont::Source::builtinBold, QStringLiteral("Other Sans"), true};
  struct Case {
    PdfFont base, bold;
    QStringList regularFamilies, boldFamilies;
  };
  const Case cases[] = {
      {cache.enReg, cache.enBold, {cache.enReg.family}, {cache.enBold.family}},
      {other,
       cache.enBold,
       {QStringLiteral("Other Sans"), cache.enReg.family},
       {cache.enBold.family, cache.enReg.family}},
      {other,
       otherBold,
       {QStringLiteral("Other Sans"), cache.enReg.family, cache.enBold.family},
       {QStringLiteral("Other Sans"), cache.enReg.family, cache.enBold.family}},
  };
  for (const Case &c : cases) {
    const ExamPdfTheme theme = ExamPdfTheme::withFonts(c.base, c.bold);
    const pdf::TextStyle regular = theme.style(12, Qt::black), bold = theme.style(12, Qt::black, true);
    // Families repeat once at most, so a cache of one family lists it once.
    QStringList expectedRegular = c.regularFamilies, expectedBold = c.boldFamilies;
    expectedRegular.removeDuplicates();
    expectedBold.removeDuplicates();
    EXPECT_EQ(regular.families, expectedRegular) << c.base.family.toStdString();
    EXPECT_EQ(bold.families, expectedBold) << c.bold.family.toStdString();
    EXPECT_FALSE(regular.bold);
    EXPECT_TRUE(bold.bold);
  }
}

}  // namespace
