// A box around one child: margin, fill or gradient, per-side borders (solid or dashed),
// rounded corners, clipping, padding, fixed or minimum sizes and the child's alignment.
#pragma once
#include <QColor>
#include <QList>
#include <QPair>
#include <optional>

#include "platform/pdf/pdf_box.h"

namespace pdf {

struct BorderSide {
  qreal width = 0;
  QColor color = Qt::black;
  qreal dash = 0;  // dash and gap lengths in points; 0 draws a solid line
  qreal dashGap = 0;
  bool visible() const { return width > 0 && color.alpha() > 0; }
};

struct Border {
  BorderSide left, top, right, bottom;
  static Border all(BorderSide side) { return {side, side, side, side}; }
  bool uniform() const;
};

struct Corners {
  qreal topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
  static Corners all(qreal r) { return {r, r, r, r}; }
  bool any() const { return topLeft > 0 || topRight > 0 || bottomRight > 0 || bottomLeft > 0; }
};

// A linear gradient from one edge of the box to the opposite one.
struct Gradient {
  enum class Direction { leftToRight, rightToLeft, topToBottom, bottomToTop };
  Direction direction = Direction::leftToRight;
  QList<QPair<qreal, QColor>> stops;  // positions 0..1
};

struct ContainerStyle {
  Edges margin;
  Edges padding;
  std::optional<QColor> fill;
  std::optional<Gradient> gradient;  // painted instead of the fill
  Border border;
  Corners radius;
  bool clip = false;                   // the child is clipped to the (rounded) inside
  std::optional<qreal> width, height;  // fixed outer size (margins excluded)
  qreal minHeight = 0;
  Align alignX = Align::stretch, alignY = Align::start;  // the child inside the padding
};

class Container : public Box {
 public:
  Container(BoxPtr child, ContainerStyle style) : child_(std::move(child)), style_(std::move(style)) {}
  QSizeF measure(qreal maxWidth) override;
  void paint(QPainter &painter, const QRectF &rect) override;
  // Only as a last resort: the child breaks and each part gets the same frame.
  std::optional<Split> forceSplit(qreal width, qreal maxHeight) override;

 private:
  void paintDecoration(QPainter &painter, const QRectF &box) const;
  Edges inset() const;
  BoxPtr child_;  // may be empty: a plain decorated rectangle
  ContainerStyle style_;
};

BoxPtr container(BoxPtr child, ContainerStyle style);
BoxPtr padded(BoxPtr child, Edges padding);

}  // namespace pdf
