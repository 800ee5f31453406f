// The weekly schedule tab: a switch between the groups' week (which groups meet on each day,
// their meeting times edited in place, the weekly PDF) and the school timetable (five days by
// seven periods, each period edited in a dialog, the English PDF).
#pragma once
#include <QWidget>

class QVBoxLayout;
class ScheduleAndCardsState;

class ScheduleTab : public QWidget {
  Q_OBJECT
 public:
  explicit ScheduleTab(ScheduleAndCardsState *state, QWidget *parent = nullptr);
  // Builds the view of the current mode again from the state.
  void rebuild();

 private:
  void buildSchoolView(QVBoxLayout *into);
  void buildGroupsView(QVBoxLayout *into);
  void openPeriod(int dayIndex, int period);
  void openGroupSchedule(const QString &groupId);
  void exportSchoolPdf();
  void exportGroupsPdf();

  ScheduleAndCardsState *state_;
  QVBoxLayout *body_ = nullptr;
};
