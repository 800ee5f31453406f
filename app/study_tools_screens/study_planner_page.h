// The study planner: the built-in learning tracks with their steps to tick off and one progress
// bar over all of them; ticked steps are kept on the device.
#pragma once
#include <QStringList>
#include <QWidget>

class QVBoxLayout;

class StudyPlannerPage : public QWidget {
  Q_OBJECT
 public:
  explicit StudyPlannerPage(QWidget *parent = nullptr);
  const QStringList &ticked() const { return ticked_; }
  void toggleStep(const QString &id);

 private:
  void rebuild();

  QStringList ticked_;
  QVBoxLayout *column_ = nullptr;
};
