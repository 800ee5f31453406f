// Shrinks a picked picture before it is stored or sent: small files and bytes that are no
// picture come back unchanged, others as a JPEG within the longest side asked, encoded on a
// worker thread.
#pragma once
#include <QByteArray>
#include <QCoroTask>

class ImageCompressionService {
 public:
  static constexpr qsizetype smallFileBytes = 122880;
  static QCoro::Task<QByteArray> compressImage(QByteArray bytes, int maxDim, int quality);
};
