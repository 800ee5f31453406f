// Today's mission on the students' community tab: the file read last to go on with (a tap opens
// it in the reader, its button the study tab), else the day's study for the preferred grade.
#pragma once
#include <QPointer>
#include <QWidget>

class LibraryShell;
class QVBoxLayout;

class TodayMissionStrip : public QWidget {
  Q_OBJECT
 public:
  explicit TodayMissionStrip(LibraryShell *shell, QWidget *parent = nullptr);

 private:
  // Built again when the reader opened from it closes, so it shows the page reached.
  void rebuild();

  QPointer<LibraryShell> shell_;
  QVBoxLayout *slot_ = nullptr;
};
