// Reads the QR code in a picture with ZXing, as a phone camera would. Header only: the tests
// that include it link ZXing themselves.
#pragma once
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QString>
#include <optional>

inline ZXing::Result readQrCode(const QImage &picture) {
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                              int(grey.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  return ZXing::ReadBarcode(view, hints);
}

inline std::optional<QString> decodeQrCode(const QImage &picture) {
  const ZXing::Result result = readQrCode(picture);
  if (!result.isValid()) return std::nullopt;
  return QString::fromStdString(result.text());
}

// The error correction level the code was written with ("L", "M", "Q" or "H"); empty when
// nothing reads.
inline QString qrErrorCorrection(const QImage &picture) {
  const ZXing::Result result = readQrCode(picture);
  return result.isValid() ? QString::fromStdString(result.ecLevel()) : QString();
}
