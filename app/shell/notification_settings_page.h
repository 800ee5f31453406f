// The notification preferences: on or off, all grades or chosen grades, and a test button.
// Every change is saved at once.
#pragma once
#include <QSet>
#include <QWidget>

class QVBoxLayout;

class NotificationSettingsPage : public QWidget {
  Q_OBJECT
 public:
  explicit NotificationSettingsPage(QWidget *parent = nullptr);

  bool enabled() const { return enabled_; }
  bool allGrades() const { return allGrades_; }
  const QSet<QString> &selectedGrades() const { return selected_; }

 private:
  void rebuild();
  void changed();
  QWidget *gradeCards();

  bool enabled_ = true;
  bool allGrades_ = true;
  QSet<QString> selected_;
  QVBoxLayout *content_ = nullptr;
};
