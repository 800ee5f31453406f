// A stack of pages that slides from one page to the next as a pager does: the old page leaves
// to one side while the new one comes in from the other, over a short ease-out. Forward moves
// follow the reading direction, so in a right-to-left window the next page comes in from the
// left. A hidden stack, or one asked while a slide runs, changes page at once. With a swipe
// handler, dragging across the pages turns them too.
#pragma once
#include <QPointF>
#include <QStackedWidget>
#include <functional>
#include <optional>

class QAbstractAnimation;
class QParallelAnimationGroup;

class SlidingPages : public QStackedWidget {
 public:
  explicit SlidingPages(QWidget *parent = nullptr);

  // The page that shows once the slide ends (currentIndex() changes only then).
  int targetIndex() const { return target_; }
  void slideTo(int index);

  static constexpr int kSlideMs = 320;
  // The least drag across the pages that turns them.
  static constexpr int kSwipePx = 40;

  // A drag across the pages (more across than up or down, at least kSwipePx) asks `turn` for the
  // next or the previous page, the way a pager's pages follow the finger; the owner turns them
  // with whatever it shows beside them. Past either end the page gives a little and springs
  // back. A press that a page's own control takes (a button) stays that control's.
  void setSwipeHandler(std::function<void(int index)> turn);

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  void finishSlide();
  void bounce(int towards);
  void endBounce();

  QParallelAnimationGroup *slide_ = nullptr;
  QAbstractAnimation *bounce_ = nullptr;
  int target_ = 0;
  std::function<void(int)> turn_;
  std::optional<QPointF> pressedAt_;
};
