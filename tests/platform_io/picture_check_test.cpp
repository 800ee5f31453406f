// A picked picture is judged by its header and its end before anything decodes, stores or
// sends it: too many pixels to hold, cut short, damaged, or no picture at all, each with its
// sentence, naming the picture when its name is known.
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
  const QString damaged =
      QStringLiteral(u"الصورة تالفة: تغيّرت بعض بياناتها فلا يمكن فتحها كما هي؛ اختر نسخة سليمة منها.");
  // One bit changed: in the PNG's image data or in a chunk's length, and in the marker of the
  // JPEG's first table after its size.
  const auto flipped = [](QByteArray bytes, qsizetype at, char bit) {
    bytes[at] = char(bytes[at] ^ bit);
    return bytes;
  };
  const qsizetype pngData = png.indexOf("IDAT") + 40;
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
      {"a PNG with a bit flipped in its image data", flipped(png, pngData, 0x10), {300, 200}, damaged},
      {"a PNG with a bit flipped in a length", flipped(png, png.indexOf("IDAT") - 1, 0x01), {300, 200}, damaged},
      {"a PNG whose length runs past its end", flipped(png, png.indexOf("IDAT") - 3, 0x10), {300, 200}, damaged},
      {"a JPEG with a bit flipped in a marker", flipped(jpeg, jpeg.indexOf("\xFF\xC4"), 0x01), {300, 200}, damaged},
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

// A picture refused with its name says which of the pictures picked it is.
TEST(PictureCheck, ARefusalNamesThePicture) {
  const QByteArray png = encoded(gradient(300, 200), "PNG");
  QByteArray flippedPng = png;
  flippedPng[png.indexOf("IDAT") + 10] = char(flippedPng[png.indexOf("IDAT") + 10] ^ 0x04);
  EXPECT_EQ(picture_check::check(flippedPng, QStringLiteral("class photo.png")).refusal,
            QStringLiteral(u"الصورة «class photo.png» تالفة: تغيّرت بعض بياناتها فلا يمكن فتحها كما هي؛ اختر نسخة"
                           u" سليمة منها."));
  EXPECT_TRUE(picture_check::check(png.left(png.size() / 2), QStringLiteral("trip.png"))
                  .refusal.startsWith(QStringLiteral(u"الصورة «trip.png» ناقصة:")));
  EXPECT_EQ(picture_check::check("not a picture", QStringLiteral("notes.png")).refusal,
            QStringLiteral(u"الملف «notes.png» ليس صورة يمكن قراءتها"));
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
