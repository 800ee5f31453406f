#include "platform/core/image_codec.h"

#include <png.h>

#include <QBuffer>
#include <QCoroFuture>
#include <QImageReader>
#include <QImageWriter>
#include <QtConcurrentRun>
#include <algorithm>

#include "platform/core/atomic_file_writer.h"
#include "platform/core/core_log.h"

namespace {

QByteArray encode(const QImage &image, const char *format, int quality) {
  if (image.isNull()) return {};
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (quality >= 0) writer.setQuality(std::clamp(quality, 1, 100));
  if (!writer.write(image)) return {};
  return out;
}

}  // namespace

QImage ImageCodec::decode(const QByteArray &bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);  // format detected from the data
  return reader.read();
}

QSize ImageCodec::headerSize(const QByteArray &bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader(&buffer).size();
}

QImage ImageCodec::decodeWithin(const QByteArray &bytes, int maxSide) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  const QSize target = fittedSize(size, maxSide);
  if (size.isValid() && target != size && reader.supportsOption(QImageIOHandler::ScaledSize))
    reader.setScaledSize(target);
  QImage image = reader.read();
  return image.isNull() ? image : fitWithin(image, maxSide);
}

QSize ImageCodec::fittedSize(QSize size, int maxSide) {
  if (maxSide <= 0 || (size.width() <= maxSide && size.height() <= maxSide)) return size;
  // Portrait images are bound by their height, landscape and square ones by their width.
  if (size.width() < size.height()) {
    return {std::max(1, qRound(double(size.width()) * maxSide / size.height())), maxSide};
  }
  return {maxSide, std::max(1, qRound(double(size.height()) * maxSide / size.width()))};
}

QImage ImageCodec::fitWithin(const QImage &image, int maxSide) {
  const QSize target = fittedSize(image.size(), maxSide);
  if (image.isNull() || target == image.size()) return image;
  return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray ImageCodec::encodeJpeg(const QImage &image, int quality) { return encode(image, "jpeg", quality); }

QByteArray ImageCodec::encodePng(const QImage &image) { return encode(image, "png", -1); }

QImage ImageCodec::readPngFile(const QString &path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);  // the built-in PNG reader alone
  return reader.read();
}

bool ImageCodec::writePngFile(const QImage &image, const QString &path) {
  if (image.isNull()) return false;
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(rgba.width());
  png.height = static_cast<png_uint_32>(rgba.height());
  png.format = PNG_FORMAT_RGBA;
  // Four bytes a pixel: a row's components are its bytes.
  const auto stride = static_cast<png_int_32>(rgba.bytesPerLine());
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba.constBits(), stride, nullptr)) return false;
  QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.constBits(), stride, nullptr)) return false;
  bytes.truncate(static_cast<qsizetype>(size));
  const FileWriteResult written = AtomicFileWriter::writeWhole(path, bytes);
  if (!written.ok()) qCWarning(lcPlatformCore).noquote() << "ImageCodec.writePngFile error:" << written.detail;
  return written.ok();
}

QByteArray ImageCodec::shrinkToJpeg(const QByteArray &bytes, int maxSide, int quality) {
  const QImage image = decodeWithin(bytes, maxSide);
  if (image.isNull()) return {};
  return encodeJpeg(image, quality);
}

QCoro::Task<QByteArray> ImageCodec::shrinkToJpegInBackground(QByteArray bytes, int maxSide, int quality) {
  const QFuture<QByteArray> work =
      QtConcurrent::run([bytes = std::move(bytes), maxSide, quality] { return shrinkToJpeg(bytes, maxSide, quality); });
  QByteArray result = co_await work;
  co_return result;
}
