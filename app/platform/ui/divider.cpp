#include "platform/ui/divider.h"

#include <QPainter>

#include "platform/ui/app_theme.h"

Divider::Divider(QWidget *parent, Qt::Orientation orientation) : QWidget(parent), orientation_(orientation) {
  if (orientation == Qt::Horizontal) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  } else {
    setFixedWidth(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  }
  AppTheme::onSwitch(this, [this] { update(); });
}

void Divider::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), AppTheme::current().divider);
}
