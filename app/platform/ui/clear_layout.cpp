#include "platform/ui/clear_layout.h"

#include <QApplication>
#include <QLayout>
#include <QWidget>

void letGoOfFocusInside(QWidget *widget) {
  QWidget *focused = QApplication::focusWidget();
  if (focused && (focused == widget || widget->isAncestorOf(focused))) focused->clearFocus();
}

void clearLayout(QLayout *layout, const std::function<bool(QWidget *)> &keep) {
  if (!layout) return;
  while (QLayoutItem *item = layout->takeAt(0)) {
    if (QLayout *inner = item->layout()) clearLayout(inner, keep);
    if (QWidget *widget = item->widget(); widget && !(keep && keep(widget))) {
      letGoOfFocusInside(widget);
      widget->hide();
      widget->setParent(nullptr);
      widget->deleteLater();
    }
    delete item;
  }
}
