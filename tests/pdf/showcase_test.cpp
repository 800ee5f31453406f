// The showcase document read back through the PDF renderer: page format and count, the
// texts, the pixels of page 1 and the QR code decoded from them.
#include <gtest/gtest.h>

#include <QFile>

#include "pdf_readback.h"
#include "platform/pdf/pdf_page_raster.h"
#include "showcase_document.h"
#include "support/coro.h"
#include "support/qr_decode.h"
#include "support/test_root.h"

namespace {

class ShowcaseTest : public PlatformTest {
 protected:
  static void SetUpTestSuite() {
    SharedPdfFonts::resetForTesting();
    const PdfFontSet fonts = runTask(SharedPdfFonts::load());
    auto doc = showcase::build(fonts, 70);
    pageCount_ = doc->pageCount();
    bytes_ = new QByteArray(doc->toPdf());
    // Kept for a look by eye when asked for.
    if (const QString out = qEnvironmentVariable("TARNAVELO_PDF_SHOWCASE"); !out.isEmpty()) {
      QFile f(out);
      if (f.open(QIODevice::WriteOnly)) f.write(*bytes_);
    }
  }
  static void TearDownTestSuite() { delete bytes_; }

  static inline QByteArray *bytes_ = nullptr;
  static inline int pageCount_ = 0;
};

TEST_F(ShowcaseTest, ReadsBackWithItsPagesAndTexts) {
  ASSERT_TRUE(bytes_->startsWith("%PDF"));
  auto pdf = readBack(*bytes_);
  ASSERT_TRUE(pdf->ok);
  ASSERT_EQ(pdf->doc.pageCount(), pageCount_);
  EXPECT_EQ(pageCount_, 3);
  EXPECT_EQ(pdf->doc.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Showcase"));
  for (int i = 0; i < pageCount_; ++i) {
    // A4 in whole points, as the writer's media box has it.
    EXPECT_EQ(pdf->doc.pagePointSize(i).toSize(), QSize(595, 842)) << "page " << i;
    const QString text = pdf->text(i);
    EXPECT_TRUE(text.contains(QStringLiteral("%1 / %2").arg(i + 1).arg(pageCount_))) << text.toStdString();
    EXPECT_TRUE(text.contains(showcase::kHeaderCell)) << "header row repeated on page " << i + 1;
  }
  const QString first = pdf->text(0);
  EXPECT_TRUE(first.contains(showcase::kArabicWord)) << first.toStdString();
  EXPECT_TRUE(first.contains(showcase::kEnglishWord));
  EXPECT_TRUE(first.contains(QStringLiteral("Ahmed")));
  EXPECT_TRUE(first.contains(QString::fromUtf8(u8"الطالب")));
}

TEST_F(ShowcaseTest, FirstPageRasterCarriesADecodableQrCode) {
  const QImage page = pdf::rasterizePdfPage(*bytes_, 0, 150);
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(page.size(), QSize(qRound(595 * 150 / 72.0), qRound(842 * 150 / 72.0)));
  if (const QString out = qEnvironmentVariable("TARNAVELO_PDF_SHOWCASE"); !out.isEmpty()) page.save(out + ".png");
  EXPECT_EQ(decodeQrCode(page), showcase::kQrText);
}

}  // namespace
