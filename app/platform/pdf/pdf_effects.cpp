#include "platform/pdf/pdf_effects.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace pdf {

namespace {
// Wide enough for any page; a child measured against it takes its natural width.
constexpr qreal kUnbounded = 100000;
}  // namespace

QSizeF Rotated::childSize(qreal maxWidth) {
  // A quarter turn lays the child out along the slot's height instead of its width.
  const bool quarter = std::abs(std::sin(radians_)) > 0.999;
  return child_->measure(quarter ? kUnbounded : maxWidth);
}

QSizeF Rotated::measure(qreal maxWidth) {
  layoutWidth_ = maxWidth;
  const QSizeF s = childSize(maxWidth);
  const QRectF turned = QTransform().rotateRadians(radians_).mapRect(QRectF(QPointF(0, 0), s));
  return {std::min(turned.width(), maxWidth), turned.height()};
}

void Rotated::paint(QPainter &painter, const QRectF &rect) {
  const QSizeF s = childSize(layoutWidth_ >= 0 ? layoutWidth_ : rect.width());
  painter.save();
  painter.translate(rect.center());
  painter.rotate(radians_ * 180 / M_PI);
  child_->paint(painter, QRectF(-s.width() / 2, -s.height() / 2, s.width(), s.height()));
  painter.restore();
}

void Opacity::paint(QPainter &painter, const QRectF &rect) {
  painter.save();
  painter.setOpacity(painter.opacity() * std::clamp<qreal>(opacity_, 0, 1));
  child_->paint(painter, rect);
  painter.restore();
}

qreal ScaleDown::factor(const QSizeF &natural, qreal maxWidth) const {
  qreal f = 1;
  if (natural.width() > maxWidth && natural.width() > 0) f = maxWidth / natural.width();
  if (maxHeight_ > 0 && natural.height() * f > maxHeight_) f = maxHeight_ / natural.height();
  return f;
}

QSizeF ScaleDown::measure(qreal maxWidth) {
  const QSizeF natural = child_->measure(naturalLimit_);
  const qreal f = factor(natural, maxWidth);
  return natural * f;
}

void ScaleDown::paint(QPainter &painter, const QRectF &rect) {
  const QSizeF natural = child_->measure(naturalLimit_);
  const qreal f = factor(natural, rect.width());
  painter.save();
  painter.translate(rect.center());
  painter.scale(f, f);
  child_->paint(painter, QRectF(-natural.width() / 2, -natural.height() / 2, natural.width(), natural.height()));
  painter.restore();
}

BoxPtr rotated(BoxPtr child, qreal radians) { return std::make_shared<Rotated>(std::move(child), radians); }
BoxPtr opacity(BoxPtr child, qreal value) { return std::make_shared<Opacity>(std::move(child), value); }
BoxPtr scaleDown(BoxPtr child, qreal maxHeight) {
  return std::make_shared<ScaleDown>(std::move(child), kUnbounded, maxHeight);
}

}  // namespace pdf
