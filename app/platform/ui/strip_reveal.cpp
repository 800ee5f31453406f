#include "platform/ui/strip_reveal.h"

#include <QScrollArea>
#include <QScrollBar>

void revealInStrip(QScrollArea *area, QWidget *child, int margin) {
  QWidget *content = area ? area->widget() : nullptr;
  if (!content || !child || !content->isAncestorOf(child)) return;
  QScrollBar *bar = area->horizontalScrollBar();
  const bool mirrored = area->isRightToLeft();
  // The view's left edge in the content's coordinates, and the value that puts it at x.
  const auto leftEdge = [&] { return mirrored ? bar->maximum() - bar->value() : bar->value(); };
  const auto valueFor = [&](int x) { return mirrored ? bar->maximum() - x : x; };
  const int viewWidth = area->viewport()->width();
  const int left = child->mapTo(content, QPoint(0, 0)).x() - margin;
  const int right = left + child->width() + 2 * margin;
  if (left < leftEdge())
    bar->setValue(valueFor(left));
  else if (right > leftEdge() + viewWidth)
    bar->setValue(valueFor(right - viewWidth));
}
