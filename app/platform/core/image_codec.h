// Decoding, scaling and encoding of pictures. The byte-level work of shrinkToJpeg runs on a
// worker thread so the UI stays responsive while large photos are re-encoded.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QSize>

class ImageCodec {
 public:
  // Null when the bytes are no image a codec of this machine reads (JPEG, PNG, GIF, ...).
  static QImage decode(const QByteArray &bytes);
  // The size the picture's header names, nothing decoded; invalid when the bytes are no image.
  static QSize headerSize(const QByteArray &bytes);
  // The size that fits within maxSide on both sides, keeping the aspect ratio; a size that
  // already fits is kept (images are never enlarged).
  static QSize fittedSize(QSize size, int maxSide);
  // Decodes straight to the size that fits within maxSide, letting the codec skip detail it
  // would throw away (JPEG decodes a large photo at a fraction of the cost). Null as decode.
  static QImage decodeWithin(const QByteArray &bytes, int maxSide);
  static QImage fitWithin(const QImage &image, int maxSide);
  // Empty when the image is null or could not be written.
  static QByteArray encodeJpeg(const QImage &image, int quality);
  static QByteArray encodePng(const QImage &image);

  // A PNG file read without Qt asking every image plugin of the machine whether it knows the
  // file (it loads them all to ask, a cost the start-up cannot afford). Null when the file is
  // missing or no PNG.
  static QImage readPngFile(const QString &path);
  // The picture as an 8-bit RGBA PNG file, its alpha kept and its colours marked sRGB, written by
  // libpng (which Qt's own PNG support loads anyway): Qt's writer loads every image plugin of the
  // machine first, whatever the format. False when the picture is null or the file could not be
  // written.
  static bool writePngFile(const QImage &image, const QString &path);

  // Decodes, fits within maxSide and encodes as JPEG at quality (1..100), on a worker
  // thread. Empty when the bytes are no image.
  static QByteArray shrinkToJpeg(const QByteArray &bytes, int maxSide, int quality);
  static QCoro::Task<QByteArray> shrinkToJpegInBackground(QByteArray bytes, int maxSide, int quality);
};
