#include "platform/ui/transparent_scroll.h"

#include <QScrollArea>

void makeScrollTransparent(QScrollArea *area) {
  area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
}
