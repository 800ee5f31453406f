#include "platform/ui/page_dots.h"

#include <QPainter>
#include <QVariantAnimation>

#include "platform/ui/app_theme.h"

PageDots::PageDots(int count, QWidget *parent) : PageDots(count, Metrics{}, parent) {}

PageDots::PageDots(int count, Metrics metrics, QWidget *parent)
    : QWidget(parent), count_(count), metrics_(metrics), grow_(new QVariantAnimation(this)) {
  grow_->setDuration(kGrowMs);
  grow_->setStartValue(0.0);
  grow_->setEndValue(1.0);
  grow_->setEasingCurve(QEasingCurve::OutCubic);
  connect(grow_, &QVariantAnimation::valueChanged, this, [this] { update(); });
  setFixedSize(sizeHint());
  AppTheme::onSwitch(this, [this] { update(); });
}

void PageDots::setCurrent(int index) {
  if (index == current_) return;
  previous_ = current_;
  current_ = index;
  grow_->stop();
  // Off screen there is nothing to watch: the new widths hold at once.
  if (isVisible()) grow_->start();
  update();
}

qreal PageDots::dotWidth(int index) const {
  const qreal extra = metrics_.current - metrics_.dot;
  const qreal progress = grow_->state() == QAbstractAnimation::Running ? grow_->currentValue().toReal() : 1.0;
  if (index == current_) return metrics_.dot + extra * progress;
  if (index == previous_) return metrics_.dot + extra * (1.0 - progress);
  return metrics_.dot;
}

QSize PageDots::sizeHint() const {
  return {metrics_.current + std::max(0, count_ - 1) * (metrics_.dot + metrics_.gap), metrics_.dot};
}

void PageDots::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const ThemeColors c = AppTheme::current();
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const qreal radius = metrics_.dot / 2.0;
  qreal x = 0;
  for (int i = 0; i < count_; ++i) {
    const qreal width = dotWidth(i);
    // The first page's dot sits where reading starts.
    const QRectF dot(rtl ? this->width() - x - width : x, 0, width, metrics_.dot);
    painter.setBrush(i == current_ ? c.primary : c.outlineVariant);
    painter.drawRoundedRect(dot, radius, radius);
    x += width + metrics_.gap;
  }
}
