// The results of one coded assignment in a bottom sheet: ranked by percentage, with a refresh
// from the cloud and the hand-over to the certificates studio.
#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "assignments/interactive_assignment_data.h"

class QVBoxLayout;

class AssignmentResultsSheet : public QWidget {
  Q_OBJECT
 public:
  // onRefreshed hears of every refresh that found the assignment.
  AssignmentResultsSheet(InteractiveAssignmentData assignment,
                         std::function<void(const InteractiveAssignmentData &)> onRefreshed, QWidget *parent = nullptr);

  const InteractiveAssignmentData &assignment() const { return assignment_; }
  QCoro::Task<> refresh();

  // Shows the sheet; true when the teacher asked for certificates (the sheet is closed then).
  static QCoro::Task<bool> show(QWidget *parent, InteractiveAssignmentData assignment,
                                std::function<void(const InteractiveAssignmentData &)> onRefreshed);

 signals:
  void refreshed();

 private:
  void rebuild();

  InteractiveAssignmentData assignment_;
  std::function<void(const InteractiveAssignmentData &)> onRefreshed_;
  QVBoxLayout *layout_ = nullptr;
};
