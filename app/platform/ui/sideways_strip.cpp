#include "platform/ui/sideways_strip.h"

#include <QEvent>
#include <QScrollArea>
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
  return strip;
}
