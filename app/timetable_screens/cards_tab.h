// The QR cards tab: the group chosen for the cards, its whole cards on A4 sheets or on
// card-sized pages, and one row per student that opens the card's preview or sends its data
// to the parent.
#pragma once
#include <QWidget>

class QVBoxLayout;
class ScheduleAndCardsState;

class CardsTab : public QWidget {
  Q_OBJECT
 public:
  explicit CardsTab(ScheduleAndCardsState *state, QWidget *parent = nullptr);
  void rebuild();

 private:
  void exportGroup(bool a4Sheets);
  void openPreview(int index);

  ScheduleAndCardsState *state_;
  QVBoxLayout *body_ = nullptr;
};
