// Boxes that change how their child is painted: rotation, opacity and scaling down to fit.
#pragma once
#include "platform/pdf/pdf_box.h"

namespace pdf {

// The child turned about its centre; its slot is the bounding box of the turned child.
class Rotated : public Box {
 public:
  Rotated(BoxPtr child, qreal radians) : child_(std::move(child)), radians_(radians) {}
  QSizeF measure(qreal maxWidth) override;
  void paint(QPainter &painter, const QRectF &rect) override;

 private:
  QSizeF childSize(qreal maxWidth);
  BoxPtr child_;
  qreal radians_;
  // The width the child was laid out for when measured; the slot it is painted in is the
  // turned bounding box, whose width says nothing about the child's own width.
  qreal layoutWidth_ = -1;
};

class Opacity : public Box {
 public:
  Opacity(BoxPtr child, qreal opacity) : child_(std::move(child)), opacity_(opacity) {}
  QSizeF measure(qreal maxWidth) override { return child_->measure(maxWidth); }
  void paint(QPainter &painter, const QRectF &rect) override;

 private:
  BoxPtr child_;
  qreal opacity_;
};

// Lays the child out at its natural width (a single line of text, say) and scales it down
// to the width it is given, and to maxHeight when one is set; never scales up.
class ScaleDown : public Box {
 public:
  ScaleDown(BoxPtr child, qreal naturalWidthLimit, qreal maxHeight)
      : child_(std::move(child)), naturalLimit_(naturalWidthLimit), maxHeight_(maxHeight) {}
  QSizeF measure(qreal maxWidth) override;
  void paint(QPainter &painter, const QRectF &rect) override;

 private:
  qreal factor(const QSizeF &natural, qreal maxWidth) const;
  BoxPtr child_;
  qreal naturalLimit_;
  qreal maxHeight_;
};

BoxPtr rotated(BoxPtr child, qreal radians);
BoxPtr opacity(BoxPtr child, qreal value);
BoxPtr scaleDown(BoxPtr child, qreal maxHeight = 0);

}  // namespace pdf
