#include "platform/ui/scroll_column.h"

#include <QFrame>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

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

ScrollingPage scrollingPage(QWidget *parent, const QMargins &margins) {
  auto *page = new QWidget(parent);
  auto *outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  const ScrollColumn scroll = scrollColumn(page, margins);
  outer->addWidget(scroll.area);
  return {page, scroll.column};
}

QVBoxLayout *addScrollingPage(QStackedWidget *pages, const QString &objectName, const QMargins &margins) {
  const ScrollingPage scrolling = scrollingPage(pages, margins);
  scrolling.page->setObjectName(objectName);
  pages->addWidget(scrolling.page);
  return scrolling.column;
}
