// Makes pictures small before they are uploaded or kept inside cloud documents: scaled so
// neither side exceeds maxDimension and written as JPEG, on a worker thread. Inputs under
// 120 KiB come back untouched (unless they name more pixels than can be decoded whole, which
// are shrunk as they are read), and any failure (no image, an image too large to decode) gives
// the input back, so a caller always has usable bytes; one that needs JPEG must check.
#pragma once
#include <QByteArray>
#include <QCoroTask>

class ImageCompressionService {
 public:
  static constexpr qsizetype passThroughBelowBytes = 122880;

  static QCoro::Task<QByteArray> compressImage(QByteArray bytes, int maxDimension = 1080, int quality = 75);
};
