/*
 * Shrinks larger images to JPEG in the background and falls back to the original bytes when that
 * fails.
 */
#include "shell/services/image_compression_service.h"

#include "platform/image_codec.h"
#include "platform/log.h"

QCoro::Task<QByteArray> ImageCompressionService::compressImage(QByteArray bytes, int maxDim, int quality) {
  // Files below the threshold come back untouched.
  if (bytes.size() < smallFileBytes) co_return bytes;
  QByteArray shrunk;
  try {
    shrunk = co_await ImageCodec::shrinkToJpegInBackground(bytes, maxDim, quality);
  } catch (const std::exception &e) {
    logging::error(QStringLiteral("ImageCompressionService"), QStringLiteral("compressImage"), QString::fromUtf8(e.what()));
  }
  // An empty result also covers a caught exception.
  co_return shrunk.isEmpty() ? bytes : shrunk;
}
