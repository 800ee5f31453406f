#include "platform/ui/clear_layout.h"

#include <QApplication>
#include <QLayout>
#include <QWidget>

namespace {
// A focused widget that is hidden hands the focus on, and a scroll area above it then scrolls
// to wherever the focus lands (often the page's first field): the page would jump away from
// the button that asked for the rebuild. The focus is let go of first, so the page stays put.
void letGoOfFocusInside(QWidget *widget) {
  QWidget *focused = QApplication::focusWidget();
  if (focused && (focused == widget || widget->isAncestorOf(focused))) focused->clearFocus();
}
}  // namespace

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
