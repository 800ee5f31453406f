#include "platform/pdf/pdf_container.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace pdf {

namespace {

bool sameSide(const BorderSide &a, const BorderSide &b) {
  return a.width == b.width && a.color == b.color && a.dash == b.dash && a.dashGap == b.dashGap;
}

QPainterPath roundedPath(const QRectF &r, const Corners &c) {
  const qreal limit = std::min(r.width(), r.height()) / 2;
  const qreal tl = std::min(c.topLeft, limit), tr = std::min(c.topRight, limit);
  const qreal br = std::min(c.bottomRight, limit), bl = std::min(c.bottomLeft, limit);
  QPainterPath path;
  path.moveTo(r.left() + tl, r.top());
  path.lineTo(r.right() - tr, r.top());
  if (tr > 0) path.arcTo(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr, 90, -90);
  path.lineTo(r.right(), r.bottom() - br);
  if (br > 0) path.arcTo(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br, 0, -90);
  path.lineTo(r.left() + bl, r.bottom());
  if (bl > 0) path.arcTo(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl, 270, -90);
  path.lineTo(r.left(), r.top() + tl);
  if (tl > 0) path.arcTo(r.left(), r.top(), 2 * tl, 2 * tl, 180, -90);
  path.closeSubpath();
  return path;
}

QPen penFor(const BorderSide &side) {
  QPen pen(side.color, side.width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  if (side.dash > 0) {
    // Qt measures dash patterns in pen widths.
    const qreal gapLength = side.dashGap > 0 ? side.dashGap : side.dash;
    pen.setDashPattern({side.dash / side.width, gapLength / side.width});
  }
  return pen;
}

QLinearGradient linearGradient(const Gradient &g, const QRectF &r) {
  QPointF from = r.topLeft(), to = r.topRight();
  switch (g.direction) {
    case Gradient::Direction::leftToRight:
      break;
    case Gradient::Direction::rightToLeft:
      std::swap(from, to);
      break;
    case Gradient::Direction::topToBottom:
      to = r.bottomLeft();
      break;
    case Gradient::Direction::bottomToTop:
      from = r.bottomLeft();
      to = r.topLeft();
      break;
  }
  QLinearGradient lg(from, to);
  for (const auto &[pos, colour] : g.stops) lg.setColorAt(pos, colour);
  return lg;
}

}  // namespace

// Content sits inside the border lines, then the padding.
Edges Container::inset() const {
  const Border &b = style_.border;
  const Edges &p = style_.padding;
  return {p.left + b.left.width, p.top + b.top.width, p.right + b.right.width, p.bottom + b.bottom.width};
}

bool Border::uniform() const { return sameSide(left, top) && sameSide(top, right) && sameSide(right, bottom); }

QSizeF Container::measure(qreal maxWidth) {
  const Edges &m = style_.margin;
  const Edges p = inset();
  const qreal outerMax = std::max<qreal>(0, maxWidth - m.horizontal());
  const qreal boxMax = style_.width ? std::min(*style_.width, outerMax) : outerMax;
  // A box of a fixed size needs nothing from its child (a page's sheet, whose question area
  // would otherwise be fitted once more just to be measured).
  if (style_.width && style_.height)
    return {boxMax + m.horizontal(), std::max(*style_.height, style_.minHeight) + m.vertical()};
  const qreal innerMax = std::max<qreal>(0, boxMax - p.horizontal());
  QSizeF inner = child_ ? child_->measure(innerMax) : QSizeF(0, 0);
  qreal w = style_.width ? boxMax : inner.width() + p.horizontal();
  qreal h = style_.height ? *style_.height : inner.height() + p.vertical();
  h = std::max(h, style_.minHeight);
  return {w + m.horizontal(), h + m.vertical()};
}

void Container::paintDecoration(QPainter &painter, const QRectF &box) const {
  const bool rounded = style_.radius.any();
  const QPainterPath shape = rounded ? roundedPath(box, style_.radius) : QPainterPath();
  if (style_.gradient || style_.fill) {
    const QBrush brush = style_.gradient ? QBrush(linearGradient(*style_.gradient, box)) : QBrush(*style_.fill);
    if (rounded)
      painter.fillPath(shape, brush);
    else
      painter.fillRect(box, brush);
  }
  const Border &b = style_.border;
  if (b.uniform() && b.top.visible()) {
    // One outline, drawn on the inside of the box so a thick frame keeps to its bounds.
    const qreal half = b.top.width / 2;
    const QRectF inset = box.adjusted(half, half, -half, -half);
    painter.setPen(penFor(b.top));
    painter.setBrush(Qt::NoBrush);
    if (rounded) {
      Corners c = style_.radius;
      for (qreal *r : {&c.topLeft, &c.topRight, &c.bottomRight, &c.bottomLeft}) *r = std::max<qreal>(0, *r - half);
      painter.drawPath(roundedPath(inset, c));
    } else {
      painter.drawRect(inset);
    }
    return;
  }
  const auto side = [&](const BorderSide &s, QPointF a, QPointF z) {
    if (!s.visible()) return;
    painter.setPen(penFor(s));
    painter.drawLine(a, z);
  };
  side(b.top, {box.left(), box.top() + b.top.width / 2}, {box.right(), box.top() + b.top.width / 2});
  side(b.bottom, {box.left(), box.bottom() - b.bottom.width / 2}, {box.right(), box.bottom() - b.bottom.width / 2});
  side(b.left, {box.left() + b.left.width / 2, box.top()}, {box.left() + b.left.width / 2, box.bottom()});
  side(b.right, {box.right() - b.right.width / 2, box.top()}, {box.right() - b.right.width / 2, box.bottom()});
}

void Container::paint(QPainter &painter, const QRectF &rect) {
  const QRectF box = style_.margin.shrink(rect);
  // A restored painter has a PDF write its whole state into the page at once, for the next box
  // to replace straight away. The pen and brush are put back by hand, written only when
  // something is drawn with them, and the painter is saved only for a clip (every box leaves
  // the painter as it found it).
  const QPen pen = painter.pen();
  const QBrush brush = painter.brush();
  paintDecoration(painter, box);
  painter.setPen(pen);
  painter.setBrush(brush);
  if (!child_) return;
  const QRectF inner = inset().shrink(box);
  // A child stretched both ways fills the inside whatever it measures.
  const bool stretched = style_.alignX == Align::stretch && style_.alignY == Align::stretch;
  const QSizeF natural = stretched ? inner.size() : child_->measure(inner.width());
  const qreal w = style_.alignX == Align::stretch ? inner.width() : natural.width();
  const qreal h = style_.alignY == Align::stretch ? inner.height() : natural.height();
  const QRectF slot(inner.left() + alignOffset(style_.alignX, inner.width() - w),
                    inner.top() + alignOffset(style_.alignY, inner.height() - h), w, h);
  if (!style_.clip) {
    child_->paint(painter, slot);
    return;
  }
  painter.save();
  if (style_.radius.any())
    painter.setClipPath(roundedPath(box, style_.radius), Qt::IntersectClip);
  else
    painter.setClipRect(box, Qt::IntersectClip);
  child_->paint(painter, slot);
  painter.restore();
}

std::optional<Box::Split> Container::forceSplit(qreal width, qreal maxHeight) {
  if (!child_ || style_.height) return std::nullopt;
  const Edges &m = style_.margin;
  const Edges p = inset();
  const qreal boxWidth = style_.width ? std::min(*style_.width, width - m.horizontal()) : width - m.horizontal();
  const qreal innerWidth = std::max<qreal>(0, boxWidth - p.horizontal());
  auto parts = child_->forceSplit(innerWidth, maxHeight - m.vertical() - p.vertical());
  if (!parts) return std::nullopt;
  ContainerStyle partStyle = style_;
  partStyle.minHeight = 0;
  return Split{container(parts->first, partStyle), container(parts->second, partStyle)};
}

BoxPtr container(BoxPtr child, ContainerStyle style) {
  return std::make_shared<Container>(std::move(child), std::move(style));
}

BoxPtr padded(BoxPtr child, Edges padding) {
  ContainerStyle style;
  style.padding = padding;
  return container(std::move(child), style);
}

}  // namespace pdf
