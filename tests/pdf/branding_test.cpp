// Teacher photo sources and their process-wide cache, the app icon, page-1 rasters, the PNG
// writer of page pictures, and sharing a PDF as a PNG with the PDF itself as the fallback.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <functional>
#include <vector>

#include "pdf_readback.h"
#include "platform/core/clipboard.h"
#include "platform/pdf/pdf_branding_assets.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_page_raster.h"
#include "platform/pdf/png_on_white.h"
#include "platform/pdf/printing.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "platform/core/log.h"
#include "platform/core/workspace_files.h"
#include "platform/core/platform_services.h"
#include "support/coro.h"
#include "support/fake_http_endpoint.h"
#include "support/test_root.h"

namespace {

QByteArray pngBytes(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray onePagePdf() {
  const PdfFontSet fonts = runTask(SharedPdfFonts::load());
  pdf::Document doc(pdf::PageFormat::a4Landscape());
  doc.add(SharedPdfFonts::smartText(fonts, QString::fromUtf8(u8"شهادة تقدير"), 30));
  return doc.toPdf();
}

class BrandingTest : public PlatformTest {
 protected:
  void SetUp() override {
    PdfBrandingAssets::resetForTesting();
    WorkspaceFiles::setDesktopForTesting([this](const QUrl &url, bool) {
      revealed_.append(url.toLocalFile());
      return true;
    });
  }
  void TearDown() override {
    WorkspaceFiles::setDesktopForTesting(nullptr);
    PdfBrandingAssets::resetForTesting();
  }
  QStringList revealed_;
};

TEST_F(BrandingTest, InlinePhotoSources) {
  const QString png = QString::fromLatin1(pngBytes({12, 8}).toBase64());
  struct Case {
    QString source;
    bool photo;
  };
  const Case cases[] = {
      {QStringLiteral("  data:image/png;base64,") + png + QStringLiteral("  "), true},
      {QStringLiteral("data:image/png;base64"), false},  // no comma
      {QStringLiteral("data:image/png;base64,@@not base64@@"), false},
      {QStringLiteral("data:image/png;base64,") + QString::fromLatin1(QByteArray("text").toBase64()), false},
      // A picture of a kind the app never stores, though it decodes: drawn as none.
      {QStringLiteral("data:image/svg+xml;base64,") +
           QString::fromLatin1(QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='12' height='8'>"
                                          "<rect width='12' height='8'/></svg>")
                                   .toBase64()),
       false},
      {QStringLiteral("ftp://example.invalid/photo.png"), false},
      {QStringLiteral("   "), false},
  };
  for (const Case &c : cases) {
    const auto photo = runTask(PdfBrandingAssets::loadTeacherPhoto(c.source));
    EXPECT_EQ(photo.has_value(), c.photo) << c.source.left(40).toStdString();
    if (photo) {
      EXPECT_EQ(photo->size(), QSize(12, 8));
    }
  }
  EXPECT_FALSE(runTask(PdfBrandingAssets::loadTeacherPhoto(std::nullopt)));
}

TEST_F(BrandingTest, WebPhotosAreFetchedOnceFailuresIncluded) {
  FakeHttpEndpoint server;
  server.respond(QStringLiteral("/photo.png"), {.status = 200, .contentType = "image/png", .body = pngBytes({20, 20})});
  server.respondText(QStringLiteral("/missing.png"), "gone", 404);
  server.respond(QStringLiteral("/empty.png"), {.status = 200, .contentType = "image/png", .body = {}});

  for (int round = 0; round < 2; ++round) {
    const auto photo =
        runTask(PdfBrandingAssets::loadTeacherPhoto(server.url(QStringLiteral("/photo.png")).toString()));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->size(), QSize(20, 20));
    EXPECT_FALSE(runTask(PdfBrandingAssets::loadTeacherPhoto(server.url(QStringLiteral("/missing.png")).toString())));
    EXPECT_FALSE(runTask(PdfBrandingAssets::loadTeacherPhoto(server.url(QStringLiteral("/empty.png")).toString())));
  }
  EXPECT_EQ(server.requestsTo(QStringLiteral("/photo.png")).size(), 1);
  EXPECT_EQ(server.requestsTo(QStringLiteral("/missing.png")).size(), 1);
  EXPECT_EQ(server.requestsTo(QStringLiteral("/empty.png")).size(), 1);
}

TEST_F(BrandingTest, AStalledPhotoAddressCostsFourSecondsOnce) {
  QStringList lines;
  logging::setSinkForTesting([&](const QString &line) { lines << line; });
  FakeHttpEndpoint server;
  server.stall(QStringLiteral("/slow.png"));
  const QString url = server.url(QStringLiteral("/slow.png")).toString();
  // A server that never answers: only the request's own deadline ends the load.
  EXPECT_FALSE(runTask(PdfBrandingAssets::loadTeacherPhoto(url)));
  EXPECT_EQ(lines, QStringList{QStringLiteral("PdfBrandingAssets.loadTeacherPhoto error: timeout after 4000 ms")});
  // The failure is remembered: the second load asks nobody.
  EXPECT_FALSE(runTask(PdfBrandingAssets::loadTeacherPhoto(url)));
  EXPECT_EQ(server.requestsTo(QStringLiteral("/slow.png")).size(), 1);
  logging::setSinkForTesting(nullptr);
}

TEST_F(BrandingTest, AppIconLoadsAndAMissingIconIsTriedAgain) {
  {
    PartialAssets none({});
    EXPECT_FALSE(runTask(PdfBrandingAssets::loadAppIcon()));
  }
  const auto icon = runTask(PdfBrandingAssets::loadAppIcon());
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->size(), QSize(256, 256));
  PartialAssets none({});
  // Kept once loaded, and every later caller gets the whole picture, not an emptied one.
  for (int call = 0; call < 2; ++call) {
    const auto kept = runTask(PdfBrandingAssets::loadAppIcon());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), QSize(256, 256)) << "call " << call;
  }
}

TEST_F(BrandingTest, FirstPageRasterAtTheAskedResolution) {
  const auto png = runTask(PdfBrandingAssets::rasterizeFirstPagePng(onePagePdf(), 100));
  ASSERT_TRUE(png);
  const QImage image = QImage::fromData(*png, "PNG");
  EXPECT_EQ(image.size(), QSize(qRound(842 * 100 / 72.0), qRound(595 * 100 / 72.0)));
  for (const QByteArray &bad : {QByteArray(), QByteArray("not a pdf at all")})
    EXPECT_FALSE(runTask(PdfBrandingAssets::rasterizeFirstPagePng(bad, 100)));
  EXPECT_FALSE(runTask(PdfBrandingAssets::rasterizeFirstPagePng(onePagePdf(), 0)));
}

// The page's PNG holds the very pixels of its picture, at its resolution, on white paper.
TEST_F(BrandingTest, ThePagePngHoldsThePicturesPixels) {
  const QByteArray pdfBytes = onePagePdf();
  const QImage picture = pdf::rasterizePdfPage(pdfBytes, 0, 150);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255)) << "paper that nothing was drawn on is white";
  const QImage decoded = QImage::fromData(pdf::rasterizePdfPagePng(pdfBytes, 0, 150), "PNG");
  ASSERT_FALSE(decoded.isNull());
  EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), picture);
  EXPECT_EQ(decoded.dotsPerMeterX(), qRound(150 / 0.0254));
}

// Whatever the picture, the writer's file reads back as the picture laid on white: noise that
// repeats nothing, runs and repeated rows, see-through pixels, a row too wide for a match to
// reach the row above, and the smallest pictures.
TEST_F(BrandingTest, ThePngWriterKeepsEveryPixel) {
  struct Case {
    const char *name;
    QSize size;
    std::function<QRgb(int x, int y)> pixel;
  };
  quint32 seed = 7;
  const auto noise = [&seed](int, int) {
    seed = seed * 1664525u + 1013904223u;
    return QRgb(seed);
  };
  const std::vector<Case> cases{
      {"noise with any alpha", {257, 120}, noise},
      {"bands and repeated rows",
       {640, 90},
       [](int x, int y) { return (x / 7 + y / 30) % 2 ? qRgb(20, 30, 200) : qRgba(0, 0, 0, 0); }},
      {"soft edges", {300, 64}, [](int x, int y) { return qRgba(x % 256, y * 4 % 256, (x * y) % 256, (x + y) % 256); }},
      {"rows wider than the window",
       {11000, 3},
       [](int x, int y) { return x % 13 == 0 ? qRgb(x % 256, y, 0) : qRgb(255, 255, 255); }},
      {"one pixel", {1, 1}, [](int, int) { return qRgba(10, 200, 30, 128); }},
      {"one column", {1, 70}, [](int, int y) { return qRgb(y, y, y); }},
  };
  for (const Case &c : cases) {
    QImage picture(c.size, QImage::Format_ARGB32);
    QImage onWhite(c.size, QImage::Format_RGB32);
    for (int y = 0; y < c.size.height(); ++y) {
      for (int x = 0; x < c.size.width(); ++x) {
        const QRgb p = c.pixel(x, y);
        picture.setPixel(x, y, p);
        // Painting the picture over white is what the writer's file must show.
        onWhite.setPixel(x, y, pdf::onWhite(p));
      }
    }
    QImage painted(c.size, QImage::Format_RGB32);
    painted.fill(Qt::white);
    QPainter(&painted).drawImage(0, 0, picture);
    const QImage decoded = QImage::fromData(pdf::pngOnWhite(picture), "PNG");
    ASSERT_FALSE(decoded.isNull()) << c.name;
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), onWhite) << c.name;
    EXPECT_EQ(onWhite, painted) << c.name << ": the white goes in as painting over white does";
  }
  EXPECT_TRUE(pdf::pngOnWhite(QImage()).isEmpty());
}

TEST_F(BrandingTest, SharingSavesThePngIntoExports) {
  const auto path = runTask(PdfBrandingAssets::sharePdfFirstPageAsPng(
      QStringLiteral("caption"), QStringLiteral("certificate.pdf"), onePagePdf(), QStringLiteral(" Ali: 1/2 "), 72));
  ASSERT_TRUE(path);
  // Named after the title, cleaned of what file systems refuse.
  EXPECT_EQ(QFileInfo(*path).absoluteFilePath(),
            QFileInfo(WorkspaceFiles::exportsFolder() + "/Ali_ 1_2.png").absoluteFilePath());
  EXPECT_FALSE(QImage(*path).isNull());
  EXPECT_EQ(revealed_, QStringList{*path});
  EXPECT_EQ(Clipboard::text(), QStringLiteral("caption"));
  EXPECT_EQ(PdfBrandingAssets::pngFileName(QStringLiteral("../../x.PNG")), QStringLiteral("_.._x.PNG"));
  EXPECT_TRUE(PdfBrandingAssets::pngFileName(QStringLiteral("  ")).startsWith(QStringLiteral("Tarnavelo_Card_")));
}

class RecordingPrinting : public Printing {
 public:
  QCoro::Task<bool> print(const QString &, Layout) override { co_return false; }
  std::optional<QString> sharePdf(const QByteArray &bytes, const QString &fileName) override {
    shared.append({bytes, fileName});
    return QStringLiteral("shared:") + fileName;
  }
  QList<QPair<QByteArray, QString>> shared;
};

TEST_F(BrandingTest, WithoutAPngThePdfItselfIsShared) {
  auto printing = std::make_shared<RecordingPrinting>();
  Platform::install({.printing = printing});
  const QByteArray notPdf("not a pdf");
  const auto path = runTask(PdfBrandingAssets::sharePdfFirstPageAsPng(QStringLiteral("c"), QStringLiteral("card.pdf"),
                                                                      notPdf, QStringLiteral("t"), 300));
  EXPECT_EQ(path, QStringLiteral("shared:card.pdf"));
  ASSERT_EQ(printing->shared.size(), 1);
  EXPECT_EQ(printing->shared[0].first, notPdf);

  Platform::resetForTesting();  // no printing service: the PDF goes into the workspace itself
  const auto saved = runTask(PdfBrandingAssets::sharePdfFirstPageAsPng(QStringLiteral("c"), QStringLiteral("card.pdf"),
                                                                       notPdf, QStringLiteral("t"), 300));
  ASSERT_TRUE(saved);
  EXPECT_EQ(QFileInfo(*saved).absolutePath(), QFileInfo(WorkspaceFiles::pdfsFolder()).absoluteFilePath());
}

}  // namespace
