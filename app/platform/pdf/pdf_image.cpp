#include "platform/pdf/pdf_image.h"

#include <qrencode.h>

#include <QPainter>
#include <algorithm>

namespace pdf {

QSizeF ImageBox::measure(qreal maxWidth) {
  const QSizeF natural = image_.isNull() ? QSizeF(0, 0) : QSizeF(image_.size());
  const qreal aspect = natural.width() > 0 ? natural.height() / natural.width() : 1;
  qreal w, h;
  if (style_.width && style_.height) {
    w = *style_.width;
    h = *style_.height;
  } else if (style_.width) {
    w = *style_.width;
    h = w * aspect;
  } else if (style_.height) {
    h = *style_.height;
    w = aspect > 0 ? h / aspect : h;
  } else {
    w = natural.width();
    h = natural.height();
  }
  if (w > maxWidth && w > 0) {
    h *= maxWidth / w;
    w = maxWidth;
  }
  return {w, h};
}

void ImageBox::paint(QPainter &painter, const QRectF &rect) {
  if (image_.isNull() || rect.isEmpty()) return;
  const QSizeF natural(image_.size());
  QSizeF drawn = natural;
  switch (style_.fit) {
    case ImageFit::contain:
      drawn = natural.scaled(rect.size(), Qt::KeepAspectRatio);
      break;
    case ImageFit::cover:
      drawn = natural.scaled(rect.size(), Qt::KeepAspectRatioByExpanding);
      break;
    case ImageFit::fill:
      drawn = rect.size();
      break;
    case ImageFit::none:
      break;
  }
  const QRectF target(rect.center().x() - drawn.width() / 2, rect.center().y() - drawn.height() / 2, drawn.width(),
                      drawn.height());
  painter.save();
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image_);
  painter.restore();
}

QrCode::QrCode(const QString &text, QrStyle style) : style_(style) {
  const QByteArray utf8 = text.toUtf8();
  QRcode *code = QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char *>(utf8.constData()), 0,
                                   style.errorCorrection == QrErrorCorrection::low ? QR_ECLEVEL_L : QR_ECLEVEL_M);
  if (!code) return;  // too long for a QR code: an empty square keeps the layout
  width_ = code->width;
  dark_.resize(qsizetype(width_) * width_);
  for (int i = 0; i < width_ * width_; ++i) dark_[i] = char(code->data[i] & 1);
  QRcode_free(code);
}

QSizeF QrCode::measure(qreal maxWidth) {
  const qreal side = std::min(style_.size, maxWidth);
  return {side, side};
}

void QrCode::paint(QPainter &painter, const QRectF &rect) {
  const qreal side = std::min(rect.width(), rect.height());
  const QRectF square(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
  painter.save();
  painter.fillRect(square, style_.background);
  if (width_ > 0) {
    const qreal module = side / (width_ + 2 * style_.quietModules);
    const QPointF origin = square.topLeft() + QPointF(module, module) * style_.quietModules;
    painter.setPen(Qt::NoPen);
    painter.setBrush(style_.color);
    // Runs of dark modules become one rectangle each: fewer PDF operators and no seams.
    for (int y = 0; y < width_; ++y) {
      for (int x = 0; x < width_;) {
        if (!dark_[y * width_ + x]) {
          ++x;
          continue;
        }
        int end = x;
        while (end < width_ && dark_[y * width_ + end]) ++end;
        painter.drawRect(QRectF(origin.x() + x * module, origin.y() + y * module, (end - x) * module, module));
        x = end;
      }
    }
  }
  painter.restore();
}

BoxPtr image(QImage img, ImageStyle style) { return std::make_shared<ImageBox>(std::move(img), style); }
BoxPtr qrCode(const QString &text, QrStyle style) { return std::make_shared<QrCode>(text, style); }

}  // namespace pdf
