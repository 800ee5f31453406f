// The base of the PDF layout toolkit: a tree of boxes that is first measured against the
// width it may take, then painted into the rectangle its parent hands it. All lengths are
// points (1 unit = 1 pt); the same tree paints onto a PDF writer, a printer or an image.
#pragma once
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <memory>
#include <optional>
#include <utility>

class QPainter;

namespace pdf {

class Box;
using BoxPtr = std::shared_ptr<Box>;

// Per-side lengths (padding, margins, border widths).
struct Edges {
  qreal left = 0, top = 0, right = 0, bottom = 0;

  static Edges all(qreal v) { return {v, v, v, v}; }
  static Edges symmetric(qreal horizontal, qreal vertical) { return {horizontal, vertical, horizontal, vertical}; }
  qreal horizontal() const { return left + right; }
  qreal vertical() const { return top + bottom; }
  QRectF shrink(const QRectF &r) const { return r.adjusted(left, top, -right, -bottom); }
};

// Where a child smaller than its slot sits inside it.
enum class Align { start, center, end, stretch };

class Box {
 public:
  virtual ~Box() = default;

  // The size this box wants when it may be at most maxWidth wide. A box may be narrower
  // than maxWidth; it is never wider unless it cannot shrink (an oversized image, say).
  virtual QSizeF measure(qreal maxWidth) = 0;

  // Paints into rect, whose width is the measured one or more (a stretched child).
  virtual void paint(QPainter &painter, const QRectF &rect) = 0;

  // Boxes that may break across pages split into the part that fits into maxHeight and the
  // rest. nullopt: this box does not split there (not even one piece fits).
  using Split = std::pair<BoxPtr, BoxPtr>;
  virtual std::optional<Split> split(qreal width, qreal maxHeight) {
    (void)width;
    (void)maxHeight;
    return std::nullopt;
  }

  // The last resort for a box taller than a whole page: break where split() would not
  // (between the lines of a paragraph, inside a frame), so nothing is cut off the page.
  // nullopt: this box cannot break at all.
  virtual std::optional<Split> forceSplit(qreal width, qreal maxHeight) { return split(width, maxHeight); }
};

// Places a box of the given size into slot along one axis.
qreal alignOffset(Align align, qreal free);

}  // namespace pdf
