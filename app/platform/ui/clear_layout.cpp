#include "platform/ui/clear_layout.h"

#include <QLayout>
#include <QWidget>

void clearLayout(QLayout *layout, const std::function<bool(QWidget *)> &keep) {
  if (!layout) return;
  while (QLayoutItem *item = layout->takeAt(0)) {
    if (QLayout *inner = item->layout()) clearLayout(inner, keep);
    if (QWidget *widget = item->widget(); widget && !(keep && keep(widget))) {
      widget->hide();
      widget->setParent(nullptr);
      widget->deleteLater();
    }
    delete item;
  }
}
