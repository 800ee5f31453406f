#include <gtest/gtest.h>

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

}  // namespace
