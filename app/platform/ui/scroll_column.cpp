#include "platform/ui/scroll_column.h"

#include <QFrame>
#include <QScrollArea>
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
