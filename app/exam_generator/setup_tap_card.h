// A card of the setup step that acts as one big button: a press anywhere on it is a tap.
#pragma once
#include <QFrame>

class SetupTapCard : public QFrame {
  Q_OBJECT
 public:
  explicit SetupTapCard(QWidget *parent = nullptr);

 signals:
  void tapped();

 protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
};
