#include "exam_generator/setup_tap_card.h"

#include <QMouseEvent>

SetupTapCard::SetupTapCard(QWidget *parent) : QFrame(parent) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_StyledBackground);
}

void SetupTapCard::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped();
  QFrame::mouseReleaseEvent(event);
}
