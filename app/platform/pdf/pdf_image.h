// Pictures and QR codes.
#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

#include "platform/pdf/pdf_box.h"

namespace pdf {

enum class ImageFit {
  contain,  // the whole picture, as large as the box allows
  cover,    // fills the box, cropping what sticks out
  fill,     // stretched to the box
  none,     // natural size, centred and clipped
};

struct ImageStyle {
  std::optional<qreal> width, height;  // one given: the other follows the aspect ratio
  ImageFit fit = ImageFit::contain;
};

class ImageBox : public Box {
 public:
  ImageBox(QImage image, ImageStyle style) : image_(std::move(image)), style_(style) {}
  QSizeF measure(qreal maxWidth) override;
  void paint(QPainter &painter, const QRectF &rect) override;

 private:
  QImage image_;
  ImageStyle style_;
};

// How much of a QR code can be lost and still read: low keeps the modules largest on a small
// print, medium survives a smudge.
enum class QrErrorCorrection { low, medium };

struct QrStyle {
  qreal size = 80;  // side in points, quiet zone included
  int quietModules = 2;
  QrErrorCorrection errorCorrection = QrErrorCorrection::medium;
  QColor color = Qt::black;
  QColor background = Qt::white;
};

// Square dark modules on a light ground, drawn as vector rectangles.
class QrCode : public Box {
 public:
  QrCode(const QString &text, QrStyle style);
  QSizeF measure(qreal maxWidth) override;
  void paint(QPainter &painter, const QRectF &rect) override;
  int modules() const { return width_; }

 private:
  QrStyle style_;
  int width_ = 0;
  QByteArray dark_;  // width_ x width_, 1 for a dark module
};

BoxPtr image(QImage image, ImageStyle style = {});
BoxPtr qrCode(const QString &text, QrStyle style = {});

}  // namespace pdf
