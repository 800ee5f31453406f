// A card of the setup step that acts as one big button: a press anywhere on it is a tap.
#pragma once
#include "platform/ui/card_frame.h"

class SetupTapCard : public CardFrame {
  Q_OBJECT
 public:
  explicit SetupTapCard(QWidget *parent = nullptr, int radius = 12);

 signals:
  void tapped();

 protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
};
