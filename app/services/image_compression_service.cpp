#include "services/image_compression_service.h"

#include "platform/core/image_codec.h"
#include "platform/core/picture_check.h"
#include "services/services_log.h"

namespace {
bool decodesWholeOrIsNoPicture(const QByteArray &bytes) {
  const QSize size = ImageCodec::headerSize(bytes);
  return !size.isValid() || picture_check::decodesWhole(size);
}
}  // namespace

QCoro::Task<QByteArray> ImageCompressionService::compressImage(QByteArray bytes, int maxDimension, int quality) {
  // Small files pass untouched, unless their pixels are more than can be decoded whole (a JPEG
  // of a few kilobytes can name a huge size): those are shrunk while they are read, or never
  // shown at all.
  if (bytes.size() < passThroughBelowBytes && decodesWholeOrIsNoPicture(bytes)) co_return bytes;
  try {
    QByteArray smaller = co_await ImageCodec::shrinkToJpegInBackground(bytes, maxDimension, quality);
    if (!smaller.isEmpty()) co_return smaller;
    qCWarning(lcServices).noquote() << QStringLiteral(
        "ImageCompressionService compress error: the picture could not be decoded or written");
  } catch (const std::exception &e) {
    qCWarning(lcServices).noquote() << QStringLiteral("ImageCompressionService compress error: ") +
                                           QString::fromUtf8(e.what());
  }
  co_return bytes;
}
