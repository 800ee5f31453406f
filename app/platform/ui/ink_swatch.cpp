#include "platform/ui/ink_swatch.h"

#include <QPainter>
#include <QVariantAnimation>

#include "platform/core/clock.h"

namespace {
constexpr int kResizeMs = 180;
constexpr qreal kRingWidth = 2.5;
constexpr int kGlow = 6;  // room around the largest dot for its glow
}  // namespace

InkSwatch::InkSwatch(const QColor &ink, QWidget *parent) : QAbstractButton(parent), ink_(ink) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setFixedSize(sizeHint());
  resize_ = new QVariantAnimation(this);
  resize_->setEasingCurve(QEasingCurve::OutCubic);
  connect(resize_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
    side_ = value.toReal();
    update();
  });
}

void InkSwatch::setCurrent(bool current) {
  if (current == current_) return;
  current_ = current;
  resize_->stop();
  resize_->setDuration(Clock::scaled(kResizeMs));
  resize_->setStartValue(side_);
  resize_->setEndValue(qreal(current ? currentSide : restingSide));
  resize_->start();
}

QSize InkSwatch::sizeHint() const { return {currentSide + 2 * kGlow, currentSide + 2 * kGlow}; }

void InkSwatch::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  const qreal radius = side_ / 2;
  if (current_) {
    // The glow: rings of the ink fading outwards, at most 60 % strong next to the dot.
    for (int step = kGlow; step > 0; --step) {
      QColor halo = ink_;
      halo.setAlphaF(0.6 * (1.0 - qreal(step) / (kGlow + 1)) / 2);
      p.setPen(Qt::NoPen);
      p.setBrush(halo);
      p.drawEllipse(centre, radius + step, radius + step);
    }
  }
  p.setPen(current_ ? QPen(Qt::white, kRingWidth) : QPen(Qt::NoPen));
  p.setBrush(ink_);
  p.drawEllipse(centre, radius - (current_ ? kRingWidth / 2 : 0), radius - (current_ ? kRingWidth / 2 : 0));
  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 1.5, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius + 3, radius + 3);
  }
}

#include "moc_ink_swatch.cpp"
