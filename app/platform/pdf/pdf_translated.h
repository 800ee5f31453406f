// A box drawn shifted from its slot: the layout around it keeps the slot where it was.
#pragma once
#include "platform/pdf/pdf_box.h"

namespace pdf {

class Translated : public Box {
 public:
  Translated(BoxPtr child, qreal dx, qreal dy) : child_(std::move(child)), dx_(dx), dy_(dy) {}
  QSizeF measure(qreal maxWidth) override { return child_->measure(maxWidth); }
  void paint(QPainter &painter, const QRectF &rect) override;

 private:
  BoxPtr child_;
  qreal dx_, dy_;
};

// dx moves right, dy moves down (page coordinates, y pointing down).
BoxPtr translated(BoxPtr child, qreal dx, qreal dy);

}  // namespace pdf
