#include "exam_generator/setup_tap_card.h"

#include <QMouseEvent>

#include "platform/ui/keyboard_press.h"

SetupTapCard::SetupTapCard(QWidget *parent, int radius) : CardFrame(parent, radius) {
  setCursor(Qt::PointingHandCursor);
  setProperty("focusRingRadius", radius);
  keyboard_press::pressableByKeyboard(this, [this] { emit tapped(); });
}

void SetupTapCard::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped();
  CardFrame::mouseReleaseEvent(event);
}

#include "moc_setup_tap_card.cpp"

#include "platform/ui/keyboard_press.h"
