#include "platform/ui/sliding_pages.h"

#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <cmath>
#include <tuple>

namespace {
constexpr int kBounceMs = 280;
constexpr int kBouncePx = 28;
}  // namespace

SlidingPages::SlidingPages(QWidget *parent) : QStackedWidget(parent) {
  connect(this, &QStackedWidget::currentChanged, this, [this](int index) {
    if (!slide_) target_ = index;
  });
}

void SlidingPages::slideTo(int index) {
  if (index < 0 || index >= count() || index == target_) return;
  endBounce();
  const int from = slide_ ? target_ : currentIndex();
  if (slide_) finishSlide();
  target_ = index;
  if (!isVisible() || from < 0) {
    setCurrentIndex(index);
    return;
  }
  QWidget *leaving = widget(from);
  QWidget *coming = widget(index);
  const bool forward = index > from;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // Forward, the pages move against the reading direction: leftwards in a left-to-right window.
  const int shift = (forward != rtl ? -1 : 1) * width();
  coming->setGeometry(leaving->geometry().translated(-shift, 0));
  coming->show();
  coming->raise();
  slide_ = new QParallelAnimationGroup(this);
  for (auto [page, start, end] : {std::tuple{leaving, leaving->pos(), leaving->pos() + QPoint(shift, 0)},
                                  std::tuple{coming, coming->pos(), leaving->pos()}}) {
    auto *move = new QPropertyAnimation(page, "pos", slide_);
    move->setDuration(kSlideMs);
    move->setEasingCurve(QEasingCurve::OutCubic);
    move->setStartValue(start);
    move->setEndValue(end);
    slide_->addAnimation(move);
  }
  connect(slide_, &QParallelAnimationGroup::finished, this, &SlidingPages::finishSlide);
  slide_->start();
}

void SlidingPages::finishSlide() {
  if (!slide_) return;
  QParallelAnimationGroup *slide = slide_;
  slide_ = nullptr;
  slide->stop();
  slide->deleteLater();
  // The stack's own layout puts every page back in place and hides the one that left.
  setCurrentIndex(target_);
  for (int i = 0; i < count(); ++i) widget(i)->setGeometry(contentsRect());
}

void SlidingPages::setSwipeHandler(std::function<void(int index)> turn) { turn_ = std::move(turn); }

// The presses the pages' own texts and cards leave untaken reach the stack.
void SlidingPages::mousePressEvent(QMouseEvent *event) {
  if (!turn_ || event->button() != Qt::LeftButton) {
    QStackedWidget::mousePressEvent(event);
    return;
  }
  pressedAt_ = event->globalPosition();
  event->accept();
}

void SlidingPages::mouseReleaseEvent(QMouseEvent *event) {
  if (!pressedAt_ || event->button() != Qt::LeftButton) {
    QStackedWidget::mouseReleaseEvent(event);
    return;
  }
  const QPointF moved = event->globalPosition() - *pressedAt_;
  pressedAt_.reset();
  event->accept();
  if (std::abs(moved.x()) < kSwipePx || std::abs(moved.x()) <= std::abs(moved.y())) return;
  // Forward, the pages move against the reading direction (rightwards in a right-to-left
  // window), so a drag that way asks for the next page.
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const bool forward = (moved.x() > 0) == rtl;
  const int index = target_ + (forward ? 1 : -1);
  if (index < 0 || index >= count()) {
    bounce(moved.x() > 0 ? 1 : -1);
    return;
  }
  turn_(index);
}

// The page at an end follows the drag a little way and springs back.
void SlidingPages::bounce(int towards) {
  QWidget *page = currentWidget();
  if (!page || slide_ || bounce_ || !isVisible()) return;
  auto *spring = new QPropertyAnimation(page, "pos", this);
  const QPoint rest = contentsRect().topLeft();
  spring->setDuration(kBounceMs);
  spring->setStartValue(rest);
  spring->setKeyValueAt(0.35, rest + QPoint(towards * kBouncePx, 0));
  spring->setEndValue(rest);
  spring->setEasingCurve(QEasingCurve::OutCubic);
  bounce_ = spring;
  connect(spring, &QAbstractAnimation::finished, this, &SlidingPages::endBounce);
  spring->start();
}

void SlidingPages::endBounce() {
  if (!bounce_) return;
  QAbstractAnimation *spring = bounce_;
  bounce_ = nullptr;
  spring->stop();
  spring->deleteLater();
  if (QWidget *page = currentWidget()) page->setGeometry(contentsRect());
}
