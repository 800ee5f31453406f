#include "services/image_compression_service.h"

#include "platform/core/image_codec.h"
#include "services/services_log.h"

QCoro::Task<QByteArray> ImageCompressionService::compressImage(QByteArray bytes, int maxDimension, int quality) {
  if (bytes.size() < passThroughBelowBytes) co_return bytes;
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
