#include "platform/ui/tappable_card.h"

#include <QMouseEvent>

#include "platform/ui/keyboard_press.h"

TappableCard::TappableCard(std::function<void()> onTap, QWidget *parent, int radius)
    : CardFrame(parent, radius), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setProperty("focusRingRadius", radius);
  keyboard_press::pressableByKeyboard(this, [this] {
    if (onTap_) onTap_();
  });
}

void TappableCard::mouseReleaseEvent(QMouseEvent *event) {
  CardFrame::mouseReleaseEvent(event);
  // A press that was dragged off the card before its release is no tap. The tap comes last: it
  // may rebuild the page this card is on.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

#include "moc_tappable_card.cpp"
