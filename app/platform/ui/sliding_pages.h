// A stack of pages that slides from one page to the next as a pager does: the old page leaves
// to one side while the new one comes in from the other, over a short ease-out. Forward moves
// follow the reading direction, so in a right-to-left window the next page comes in from the
// left. A hidden stack, or one asked while a slide runs, changes page at once.
#pragma once
#include <QStackedWidget>

class QParallelAnimationGroup;

class SlidingPages : public QStackedWidget {
 public:
  explicit SlidingPages(QWidget *parent = nullptr);

  // The page that shows once the slide ends (currentIndex() changes only then).
  int targetIndex() const { return target_; }
  void slideTo(int index);

  static constexpr int kSlideMs = 320;

 private:
  void finishSlide();

  QParallelAnimationGroup *slide_ = nullptr;
  int target_ = 0;
};
