// The focus timer: 25-minute focus periods and 5-minute breaks, the day's completed periods and
// a motivational quote. Its time comes from the app's clock through FocusTimer.
#pragma once
#include <QWidget>

class FocusRing;
class FocusTimer;
class QLabel;
class QPushButton;
class QTimer;

class StudyTimerPage : public QWidget {
  Q_OBJECT
 public:
  explicit StudyTimerPage(QWidget *parent = nullptr);
  FocusTimer *timer() const { return timer_; }
  static QString quoteAt(int index);

 private:
  void refresh();
  void showCompletionDialog();

  FocusTimer *timer_ = nullptr;
  QTimer *ticker_ = nullptr;
  QPushButton *focusChip_ = nullptr;
  QPushButton *breakChip_ = nullptr;
  FocusRing *ring_ = nullptr;
  QLabel *modeIcon_ = nullptr;
  QLabel *time_ = nullptr;
  QLabel *modeLabel_ = nullptr;
  QLabel *count_ = nullptr;
  QPushButton *startPause_ = nullptr;
  QLabel *quote_ = nullptr;
};
