#include "platform/ui/sideways_strip.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QRegion>
#include <QScrollBar>

#include "platform/ui/transparent_scroll.h"

namespace {

// Keeps the strip as tall as its row (which may grow with a restyle) and its scroll bar.
class StripHeight final : public QObject {
 public:
  StripHeight(QScrollArea *strip, QWidget *row) : QObject(strip), strip_(strip), row_(row) {
    row->installEventFilter(this);
    fit();
  }
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) fit();
    return false;
  }

 private:
  void fit() {
    const int bar = strip_->horizontalScrollBar()->sizeHint().height();
    const int height = row_->sizeHint().height() + bar;
    if (strip_->height() != height || strip_->minimumHeight() != height) strip_->setFixedHeight(height);
  }
  QScrollArea *strip_;
  QWidget *row_;
};

// Shows only the items that fit whole: one that the strip's edge would cut in two is left out of
// the view (the scroll bar says more follows) until scrolling brings all of it in.
class WholeItems final : public QObject {
 public:
  WholeItems(QScrollArea *strip, QWidget *row) : QObject(strip), strip_(strip), row_(row) {
    row->installEventFilter(this);
    strip->viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject *, QEvent *event) override {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::LayoutRequest:
      case QEvent::ChildAdded:
      case QEvent::ChildRemoved:
        mask();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // The strip's items: its buttons and labels, found inside the rows of rows it may hold (a set
  // of chips and a button after it).
  static void collect(QWidget *from, QList<QWidget *> &items) {
    for (QWidget *child : from->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
      if (!child->isVisibleTo(from) || child->isWindow()) continue;
      const bool leaf = qobject_cast<QAbstractButton *>(child) || qobject_cast<QLabel *>(child) ||
                        child->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
      if (leaf)
        items << child;
      else
        collect(child, items);
    }
  }

  void mask() {
    QWidget *view = strip_->viewport();
    const QRect seen = view->rect();
    QRegion shown(seen);
    QList<QWidget *> items;
    collect(row_, items);
    for (QWidget *item : items) {
      const QRect at(item->mapTo(view, QPoint(0, 0)), item->size());
      if (at.intersects(seen) && !seen.contains(at) && at.width() <= seen.width()) shown -= at;
    }
    if (shown == QRegion(seen))
      view->clearMask();
    else
      view->setMask(shown);
  }
  QScrollArea *strip_;
  QWidget *row_;
};

}  // namespace

QScrollArea *sidewaysStrip(QWidget *row, QWidget *parent) {
  auto *strip = new QScrollArea(parent);
  strip->setFrameShape(QFrame::NoFrame);
  strip->setWidgetResizable(true);
  strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  strip->setWidget(row);
  makeScrollTransparent(strip);
  new StripHeight(strip, row);
  new WholeItems(strip, row);
  return strip;
}
