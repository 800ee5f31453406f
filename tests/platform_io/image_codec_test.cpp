#include <gtest/gtest.h>

#include <QColorSpace>
#include <QFile>
#include <QPainter>
#include <QPolygonF>
#include <QTemporaryDir>

#include "platform/core/image_codec.h"
#include "support/coro.h"

namespace {

// Noise, so that the JPEG quality shows in the size.
QImage noisyImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  quint32 state = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      state = state * 1103515245u + 12345u;
      image.setPixel(x, y, qRgb(state >> 24, (state >> 16) & 0xff, (x * 255) / width));
    }
  }
  return image;
}

TEST(ImageCodec, FittedSizeKeepsAspectAndNeverEnlarges) {
  struct Case {
    QSize in;
    int maxSide;
    QSize out;
  };
  const Case cases[] = {
      {{3000, 2000}, 1080, {1080, 720}},  {{2000, 3000}, 1080, {720, 1080}}, {{2000, 2000}, 1080, {1080, 1080}},
      {{1080, 1000}, 1080, {1080, 1000}}, {{800, 600}, 1080, {800, 600}},    {{5000, 10}, 1080, {1080, 2}},
      {{1, 5000}, 360, {1, 360}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(ImageCodec::fittedSize(c.in, c.maxSide), c.out) << c.in.width() << "x" << c.in.height();
  }
}

TEST(ImageCodec, ShrinksToJpegInTheBackground) {
  const QByteArray landscapePng = ImageCodec::encodePng(noisyImage(1200, 600));
  const QByteArray smallPng = ImageCodec::encodePng(noisyImage(80, 60));
  ASSERT_FALSE(landscapePng.isEmpty());
  struct Case {
    QByteArray input;
    int maxSide;
    QSize size;  // empty: no output
  };
  const Case cases[] = {
      {landscapePng, 400, {400, 200}},
      {smallPng, 1080, {80, 60}},  // within the limit: re-encoded, not resized
      {"not an image at all", 1080, {}},
  };
  for (const Case &c : cases) {
    const QByteArray out = runTask(ImageCodec::shrinkToJpegInBackground(c.input, c.maxSide, 75));
    if (c.size.isEmpty()) {
      EXPECT_TRUE(out.isEmpty());
      continue;
    }
    EXPECT_TRUE(out.startsWith("\xFF\xD8\xFF"));  // JPEG
    EXPECT_EQ(ImageCodec::decode(out).size(), c.size);
  }
}

TEST(ImageCodec, QualityDecidesTheJpegSize) {
  const QImage image = noisyImage(200, 200);
  const QByteArray low = ImageCodec::encodeJpeg(image, 40);
  const QByteArray high = ImageCodec::encodeJpeg(image, 90);
  ASSERT_FALSE(low.isEmpty());
  EXPECT_LT(low.size(), high.size());
  EXPECT_TRUE(ImageCodec::encodeJpeg(QImage(), 75).isEmpty());
}

TEST(ImageCodec, PngKeepsPixelsExactly) {
  QImage image(3, 2, QImage::Format_ARGB32);
  image.fill(qRgba(10, 200, 30, 128));
  image.setPixel(2, 1, qRgba(255, 0, 0, 255));
  const QImage back = ImageCodec::decode(ImageCodec::encodePng(image)).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(back, image);
}

// The files the interface writes for itself (the drop-down's arrow) come back as Qt's own
// writer would have left them, the see-through edges of a drawn mark included.
TEST(ImageCodec, PngFileKeepsPixelsAndAlphaAsQtsWriterDoes) {
  QImage mark(40, 40, QImage::Format_ARGB32_Premultiplied);
  mark.fill(Qt::transparent);
  {
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(71, 85, 105));
    painter.drawPolygon(QPolygonF({QPointF(10, 15), QPointF(30, 15), QPointF(20, 26.5)}));
  }
  QTemporaryDir folder;
  const QString ours = folder.filePath(QStringLiteral("ours.png"));
  const QString qts = folder.filePath(QStringLiteral("qts.png"));
  ASSERT_TRUE(ImageCodec::writePngFile(mark, ours));
  ASSERT_TRUE(mark.save(qts));

  // The pixels alone: the file says its colours are sRGB, which drawing it does not look at.
  const auto pixels = [](const QImage &image) {
    QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    plain.setColorSpace(QColorSpace());
    return plain;
  };
  const QImage back = ImageCodec::readPngFile(ours);
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.colorSpace(), QColorSpace(QColorSpace::SRgb));
  EXPECT_EQ(pixels(back), pixels(QImage(qts)));
  EXPECT_EQ(pixels(back), pixels(mark));

  EXPECT_FALSE(ImageCodec::writePngFile(QImage(), folder.filePath(QStringLiteral("none.png"))));
  EXPECT_FALSE(ImageCodec::writePngFile(mark, folder.filePath(QStringLiteral("no/such/folder.png"))));
  EXPECT_TRUE(ImageCodec::readPngFile(folder.filePath(QStringLiteral("missing.png"))).isNull());
  QFile notPng(folder.filePath(QStringLiteral("text.png")));
  ASSERT_TRUE(notPng.open(QIODevice::WriteOnly));
  notPng.write("not a picture");
  notPng.close();
  EXPECT_TRUE(ImageCodec::readPngFile(notPng.fileName()).isNull());
}

}  // namespace
