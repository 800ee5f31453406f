#include "platform/ui/scroll_column.h"

#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

ScrollColumn scrollColumn(QWidget *parent, const QMargins &margins) {
  auto *area = new QScrollArea(parent);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  auto *content = new QWidget(area);
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(margins);
  area->setWidget(content);
  return {area, column};
}

void growToFit(QVBoxLayout *column) {
  QWidget *content = column->parentWidget();
  if (!content || !content->isVisible() || content->width() <= 0) return;
  const int needed = column->totalHeightForWidth(content->width());
  if (needed > content->height()) content->resize(content->width(), needed);
}

ScrollingPage scrollingPage(QWidget *parent, const QMargins &margins) {
  auto *page = new QWidget(parent);
  auto *outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  const ScrollColumn scroll = scrollColumn(page, margins);
  outer->addWidget(scroll.area);
  return {page, scroll.column};
}

void restoreScrollValue(QScrollArea *area, int value) {
  if (!area || value <= 0) return;
  // A new page settles over several layout passes (wrapped texts find their heights), its
  // height going down and up again: the place is taken again each time it fits, until the user
  // scrolls or the page has settled.
  constexpr int kSettlingMs = 2000;
  QScrollBar *bar = area->verticalScrollBar();
  const auto takeIt = [bar, value] {
    if (bar->maximum() >= value && bar->value() != value) bar->setValue(value);
  };
  takeIt();
  auto connections = std::make_shared<QList<QMetaObject::Connection>>();
  const auto stop = [connections] {
    for (const QMetaObject::Connection &connection : *connections) QObject::disconnect(connection);
  };
  *connections << QObject::connect(bar, &QScrollBar::rangeChanged, bar, takeIt)
               << QObject::connect(bar, &QScrollBar::actionTriggered, bar, stop);
  QTimer::singleShot(kSettlingMs, bar, stop);
}

void scrollToTop(QWidget *inside) {
  for (QWidget *at = inside; at; at = at->parentWidget()) {
    if (auto *area = qobject_cast<QScrollArea *>(at)) {
      area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
      return;
    }
  }
}

QVBoxLayout *addScrollingPage(QStackedWidget *pages, const QString &objectName, const QMargins &margins) {
  const ScrollingPage scrolling = scrollingPage(pages, margins);
  scrolling.page->setObjectName(objectName);
  pages->addWidget(scrolling.page);
  return scrolling.column;
}
