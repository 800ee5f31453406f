// Which fonts the PDF font set holds for each combination of font assets, retrying what
// failed, and a valid PDF even when every font asset is missing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "pdf_readback.h"
#include "platform/core/asset_bundle.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "support/coro.h"
#include "support/test_root.h"

namespace {

using Source = PdfFont::Source;

class FontsTest : public PlatformTest {
 protected:
  void SetUp() override { SharedPdfFonts::resetForTesting(); }
  void TearDown() override { SharedPdfFonts::resetForTesting(); }
};

const QString kTahoma = QStringLiteral("fonts/tahoma.ttf");
const QString kTahomaBold = QStringLiteral("fonts/tahomabd.ttf");
const QString kCairo = QStringLiteral("fonts/cairo.ttf");

TEST_F(FontsTest, FallsBackFromTahomaToCairoToBuiltIn) {
  struct Case {
    QStringList assets;
    Source regular, bold;
  };
  const Case cases[] = {
      {{kTahoma, kTahomaBold, kCairo}, Source::tahomaRegular, Source::tahomaBold},
      {{kCairo}, Source::cairo, Source::cairo},
      {{}, Source::builtinRegular, Source::builtinBold},
      {{kTahoma, kCairo}, Source::cairo, Source::cairo},      // bold missing: half a pair is not used
      {{kTahomaBold, kCairo}, Source::cairo, Source::cairo},  // regular failed first: bold not read
  };
  for (const Case &c : cases) {
    SharedPdfFonts::resetForTesting();
    PartialAssets assets(c.assets);
    const PdfFontSet set = runTask(SharedPdfFonts::load());
    SCOPED_TRACE(c.assets.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(set.arReg, set.enReg);
    EXPECT_EQ(set.arBold, set.enBold);
    EXPECT_EQ(set.arReg.source, c.regular);
    EXPECT_EQ(set.arBold.source, c.bold);
    EXPECT_FALSE(set.arReg.family.isEmpty());
  }
}

TEST_F(FontsTest, AFailedFontIsTriedAgainOnTheNextLoad) {
  PartialAssets assets({kTahoma});
  const PdfFontSet first = runTask(SharedPdfFonts::load());
  EXPECT_EQ(first.arReg.source, Source::builtinRegular);
  EXPECT_EQ(first.arBold.source, Source::builtinBold);
  ASSERT_TRUE(QFile::copy(QString(qgetenv("TARNAVELO_ASSETS")) + "/" + kTahomaBold, assets.root() + "/" + kTahomaBold));
  const PdfFontSet set = runTask(SharedPdfFonts::load());
  EXPECT_EQ(set.arReg.source, Source::tahomaRegular);
  EXPECT_EQ(set.arBold.source, Source::tahomaBold);
  EXPECT_EQ(runTask(SharedPdfFonts::load()).arBold, set.arBold);  // the same font on later loads
}

TEST_F(FontsTest, NoFontAssetStillGivesAReadablePdf) {
  PartialAssets assets({});
  const PdfFontSet fonts = runTask(SharedPdfFonts::load());
  pdf::Document doc(pdf::PageFormat::a4Portrait());
  doc.add(SharedPdfFonts::smartText(fonts, QStringLiteral("Fallback English line"), 14));
  doc.add(SharedPdfFonts::smartText(fonts, QString::fromUtf8(u8"سطر عربي"), 14, std::nullopt, true));
  auto pdf = readBack(doc.toPdf());
  ASSERT_TRUE(pdf->ok);
  EXPECT_EQ(pdf->doc.pageCount(), 1);
  // The renderer's text extraction guesses word and line breaks from glyph positions, and
  // with a system font it breaks between letters; the letters themselves must all be there.
  QString letters = pdf->text(0);
  letters.remove(QRegularExpression(QStringLiteral("\\s")));
  EXPECT_TRUE(letters.contains(QStringLiteral("FallbackEnglishline"))) << pdf->text(0).toStdString();
}

TEST_F(FontsTest, StylesPickTheirFontAndFallbacks) {
  const PdfFontSet fonts = runTask(SharedPdfFonts::load());
  const pdf::TextStyle arBold = SharedPdfFonts::arStyle(fonts, true, Qt::red, 11);
  EXPECT_EQ(arBold.families.first(), fonts.arBold.family);
  EXPECT_TRUE(arBold.bold);
  EXPECT_EQ(arBold.color, QColor(Qt::red));
  EXPECT_EQ(arBold.size, 11);
  const pdf::TextStyle en = SharedPdfFonts::enStyle(fonts, Qt::blue, 9);
  EXPECT_EQ(en.families.first(), fonts.enReg.family);
  EXPECT_FALSE(en.bold);
}

}  // namespace
