#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>

#include "platform/core/image_codec.h"
#include "services/image_compression_service.h"
#include "support/coro.h"

namespace {

// A picture full of noise, so that no codec squeezes it below the pass-through size.
QImage noise(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < height; ++y) {
    auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = 0xFF000000u | random.generate();
  }
  return image;
}

QByteArray compress(const QByteArray &bytes, int maxDimension = 1080, int quality = 75) {
  return runTask(ImageCompressionService::compressImage(bytes, maxDimension, quality));
}

QByteArray formatOf(const QByteArray &bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader(&buffer).format();
}

TEST(ImageCompression, LargeInputsAreFittedAndWrittenAsJpeg) {
  const struct {
    int width, height;
    QSize expected;
  } cases[] = {
      {1500, 1000, {1080, 720}}, {1000, 1500, {720, 1080}}, {1200, 1200, {1080, 1080}}, {800, 600, {800, 600}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.width);
    const QByteArray png = ImageCodec::encodePng(noise(c.width, c.height));
    ASSERT_GE(png.size(), ImageCompressionService::passThroughBelowBytes);
    const QByteArray out = compress(png);
    EXPECT_EQ(formatOf(out), "jpeg");
    EXPECT_EQ(ImageCodec::decode(out).size(), c.expected);
  }
}

TEST(ImageCompression, SmallBrokenAndUndecodableInputsComeBackUnchanged) {
  const QByteArray smallPng = ImageCodec::encodePng(noise(40, 40));
  ASSERT_LT(smallPng.size(), ImageCompressionService::passThroughBelowBytes);
  EXPECT_EQ(compress(smallPng), smallPng);

  QByteArray justBelow(ImageCompressionService::passThroughBelowBytes - 1, 'x');
  EXPECT_EQ(compress(justBelow), justBelow);
  QByteArray notAnImage(ImageCompressionService::passThroughBelowBytes, 'x');
  EXPECT_EQ(compress(notAnImage), notAnImage);

  // A truncated JPEG and a header claiming an enormous picture: the input, never a crash.
  QByteArray truncated = ImageCodec::encodeJpeg(noise(1500, 1500), 90);
  truncated.truncate(truncated.size() / 3);
  ASSERT_GE(truncated.size(), ImageCompressionService::passThroughBelowBytes);
  const QByteArray back = compress(truncated);
  EXPECT_TRUE(back == truncated || formatOf(back) == "jpeg");
  QByteArray huge = ImageCodec::encodePng(noise(300, 300));
  // Width and height of the PNG header rewritten to 60000 x 60000.
  for (int i : {16, 20}) {
    huge[i] = 0;
    huge[i + 1] = 0;
    huge[i + 2] = char(0xEA);
    huge[i + 3] = char(0x60);
  }
  EXPECT_EQ(compress(huge), huge);
}

TEST(ImageCompression, APictureJustAtTheLimitIsReencodedEvenWhenSmallInPixels) {
  QByteArray padded = ImageCodec::encodePng(noise(200, 200));
  ASSERT_LT(padded.size(), ImageCompressionService::passThroughBelowBytes);
  // PNG readers stop at IEND, so trailing bytes pad the file to the limit.
  padded.append(QByteArray(ImageCompressionService::passThroughBelowBytes - padded.size(), '\0'));
  const QByteArray out = compress(padded);
  EXPECT_EQ(formatOf(out), "jpeg");
  EXPECT_EQ(ImageCodec::decode(out).size(), QSize(200, 200));
}

// A small file may name more pixels than can be decoded whole (its header says 6000 x 6000 while
// it holds a few kilobytes): passed through, it would be stored and never shown; it is shrunk.
TEST(ImageCompression, ASmallFileNamingTooManyPixelsIsShrunkNotPassedThrough) {
  QImage grey(300, 300, QImage::Format_Grayscale8);
  grey.fill(90);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(grey.save(&buffer, "JPEG", 75));
  // The frame header (after the 0xFFC0 marker: length, precision, then height and width).
  const qsizetype frame = jpeg.indexOf("\xFF\xC0");
  ASSERT_GT(frame, 0);
  for (const qsizetype at : {frame + 5, frame + 7}) {
    jpeg[at] = char(6000 >> 8);
    jpeg[at + 1] = char(6000 & 0xFF);
  }
  ASSERT_LT(jpeg.size(), ImageCompressionService::passThroughBelowBytes);
  ASSERT_EQ(ImageCodec::headerSize(jpeg), QSize(6000, 6000));
  const QByteArray out = compress(jpeg);
  EXPECT_EQ(formatOf(out), "jpeg");
  EXPECT_EQ(ImageCodec::decode(out).size(), QSize(1080, 1080));
}

}  // namespace
