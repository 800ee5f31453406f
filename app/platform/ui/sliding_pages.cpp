#include "platform/ui/sliding_pages.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <tuple>

SlidingPages::SlidingPages(QWidget *parent) : QStackedWidget(parent) {
  connect(this, &QStackedWidget::currentChanged, this, [this](int index) {
    if (!slide_) target_ = index;
  });
}

void SlidingPages::slideTo(int index) {
  if (index < 0 || index >= count() || index == target_) return;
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
