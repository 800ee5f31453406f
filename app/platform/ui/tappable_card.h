// A card that does something when it is clicked anywhere outside its own buttons: a booking's
// row opens its details, an assignment's card its results. Tab reaches it, and Enter or Space
// taps it.
#pragma once
#include <functional>

#include "platform/ui/card_frame.h"

class TappableCard : public CardFrame {
  Q_OBJECT
 public:
  explicit TappableCard(std::function<void()> onTap, QWidget *parent = nullptr, int radius = 12);

 protected:
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  std::function<void()> onTap_;
};
