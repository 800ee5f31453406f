// The teacher's page "جدول الحصص وكروت الطلاب QR": the weekly schedule (groups' week and the
// school timetable) and the students' QR cards, over the data loaded once when it opens. The
// groups page and the studio home push it and read their data again when it closes.
#pragma once
#include <QWidget>

#include "timetable_screens/schedule_and_cards_state.h"

class CardsTab;
class QLabel;
class QStackedWidget;
class IconTabBar;
class ScheduleTab;

class TeacherScheduleAndCardsPage : public QWidget {
  Q_OBJECT
 public:
  explicit TeacherScheduleAndCardsPage(const ScheduleAndCardsInputs &inputs, QWidget *parent = nullptr);

  ScheduleAndCardsState *state() const { return state_; }
  int currentTab() const;
  void showTab(int index);

 signals:
  // The data arrived and the tabs show it.
  void loaded();

 private:
  void refresh();

  ScheduleAndCardsState *state_;
  IconTabBar *tabs_ = nullptr;
  QStackedWidget *pages_ = nullptr;
  QLabel *notice_ = nullptr;
  ScheduleTab *scheduleTab_ = nullptr;
  CardsTab *cardsTab_ = nullptr;
};
