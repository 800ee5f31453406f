// The card that counts the days to the active exam target, lets the user pick another of the
// built-in targets, and opens the focus timer.
#pragma once
#include <QCoroTask>
#include <QWidget>

class QLabel;

class ExamCountdownCard : public QWidget {
  Q_OBJECT
 public:
  explicit ExamCountdownCard(QWidget *parent = nullptr);

  // Reads the target again.
  void rebuild();
  QCoro::Task<> showTargetPicker();

  // "اليوم!" from the exam day on, else the number.
  static QString countText(int days);
  static QString suffixText(int days);

 private:
  QLabel *icon_ = nullptr;
  QLabel *title_ = nullptr;
  QLabel *subtitle_ = nullptr;
  QLabel *strip_ = nullptr;
};
