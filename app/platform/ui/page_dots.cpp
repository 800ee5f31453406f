#include "platform/ui/page_dots.h"

#include <QPainter>

#include "platform/ui/app_theme.h"

namespace {
constexpr int kDot = 7;
constexpr int kCurrent = 22;
constexpr int kGap = 6;
}  // namespace

PageDots::PageDots(int count, QWidget *parent) : QWidget(parent), count_(count) {
  setFixedSize(sizeHint());
  AppTheme::onSwitch(this, [this] { update(); });
}

void PageDots::setCurrent(int index) {
  current_ = index;
  update();
}

QSize PageDots::sizeHint() const { return {kCurrent + std::max(0, count_ - 1) * (kDot + kGap), kDot}; }

void PageDots::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const ThemeColors c = AppTheme::current();
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  int x = 0;
  for (int i = 0; i < count_; ++i) {
    const int width = i == current_ ? kCurrent : kDot;
    // The first page's dot sits where reading starts.
    const QRectF dot(rtl ? this->width() - x - width : x, 0, width, kDot);
    painter.setBrush(i == current_ ? c.primary : c.outlineVariant);
    painter.drawRoundedRect(dot, kDot / 2.0, kDot / 2.0);
    x += width + kGap;
  }
}
