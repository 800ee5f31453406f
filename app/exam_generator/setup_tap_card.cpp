#include "exam_generator/setup_tap_card.h"

#include <QMouseEvent>

SetupTapCard::SetupTapCard(QWidget *parent, int radius) : CardFrame(parent, radius) {
  setCursor(Qt::PointingHandCursor);
}

void SetupTapCard::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped();
  CardFrame::mouseReleaseEvent(event);
}

#include "moc_setup_tap_card.cpp"
