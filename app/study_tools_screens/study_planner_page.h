// The study planner: the built-in learning tracks with their steps to tick off and one progress
// bar over all of them; ticked steps are kept on the device.
#pragma once
#include <QHash>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;
class QVBoxLayout;

class StudyPlannerPage : public QWidget {
  Q_OBJECT
 public:
  explicit StudyPlannerPage(QWidget *parent = nullptr);
  const QStringList &ticked() const { return ticked_; }
  void toggleStep(const QString &id);

 private:
  void build();
  // The header's figures and each step's look, in place, so the list keeps its scroll position.
  void refresh();

  QStringList ticked_;
  QVBoxLayout *column_ = nullptr;
  QLabel *progressText_ = nullptr;
  QProgressBar *progressBar_ = nullptr;
  QHash<QString, QCheckBox *> boxes_;
};
