// A picked picture is judged by its header and its end before anything decodes, stores or
// sends it: too many pixels to hold, cut short, or no picture at all, each with its sentence.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "platform/core/image_codec.h"
#include "platform/core/picture_check.h"

namespace {

QByteArray encoded(const QImage &image, const char *format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// A plain picture of any size that stays small on disk: one bit a pixel.
QByteArray hugePng(int side) {
  QImage image(side, side, QImage::Format_Mono);
  image.fill(0);
  return encoded(image, "PNG");
}

QImage gradient(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
  return image;
}

TEST(PictureCheck, EachPictureThatCannotBeUsedSaysWhy) {
  const QByteArray jpeg = encoded(gradient(300, 200), "JPEG");
  const QByteArray png = encoded(gradient(300, 200), "PNG");
  const QByteArray bmp = encoded(gradient(40, 30), "BMP");
  const QString cut =
      QStringLiteral(u"الصورة ناقصة: الملف مقطوع قبل نهايته (ربما لم يكتمل تنزيله أو نسخه)؛ اختر نسخة كاملة منها.");
  const struct {
    const char *name;
    QByteArray bytes;
    QSize size;
    QString refusal;
  } cases[] = {
      {"a whole JPEG", jpeg, {300, 200}, {}},
      {"a whole PNG", png, {300, 200}, {}},
      {"a JPEG with a phone's clip after its end", jpeg + QByteArray(500, '\x42'), {300, 200}, {}},
      {"10000 x 10000",
       hugePng(10000),
       {10000, 10000},
       QStringLiteral(u"الصورة كبيرة جداً: 10000×10000؛ صغّر أبعادها (مثل 4000×3000) ثم اخترها من جديد.")},
      {"a JPEG cut in half", jpeg.left(jpeg.size() / 2), {300, 200}, cut},
      {"a PNG cut in half", png.left(png.size() / 2), {300, 200}, cut},
      {"a JPEG without its last bytes", jpeg.chopped(2), {300, 200}, cut},
      {"a BMP cut short", bmp.left(bmp.size() * 2 / 3), {40, 30}, cut},
      {"a whole BMP", bmp, {40, 30}, {}},
      {"a PDF named .png",
       QByteArray("%PDF-1.4\n1 0 obj << >> endobj\n"),
       {},
       QStringLiteral(u"الملف ليس صورة يمكن قراءتها")},
      {"nothing", QByteArray(), {}, QStringLiteral(u"الملف ليس صورة يمكن قراءتها")},
  };
  for (const auto &c : cases) {
    const picture_check::Result result = picture_check::check(c.bytes);
    EXPECT_EQ(result.size, c.size) << c.name;
    EXPECT_EQ(result.refusal, c.refusal) << c.name;
  }
}

// Only a JPEG is read shrunk, so only a JPEG may name more pixels than can be decoded whole.
TEST(PictureCheck, AJpegMayBeLargerThanWhatDecodesWhole) {
  EXPECT_TRUE(picture_check::decodesWhole({4000, 3000}));
  EXPECT_FALSE(picture_check::decodesWhole({6000, 6000}));
  QImage grey(6000, 6000, QImage::Format_Grayscale8);
  grey.fill(128);
  const picture_check::Result jpeg = picture_check::check(encoded(grey, "JPEG"));
  EXPECT_EQ(jpeg.size, QSize(6000, 6000));
  EXPECT_TRUE(jpeg.refusal.isEmpty()) << jpeg.refusal.toStdString();
  EXPECT_TRUE(picture_check::check(hugePng(6000)).refusal.startsWith(QStringLiteral(u"الصورة كبيرة جداً: 6000×6000")));
}

}  // namespace
