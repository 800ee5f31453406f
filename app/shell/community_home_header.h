// The community tab: the teachers' feed with the shell's hero header above it (title,
// downloads with their badge, the notification bell and the quick pills) and, for students,
// today's mission strip: the file read last to go on with, else the day's study.
#pragma once
#include <QWidget>

class LibraryShell;
class QVBoxLayout;

class CommunityHomeTab : public QWidget {
  Q_OBJECT
 public:
  CommunityHomeTab(LibraryShell *shell, bool teacherNav, QWidget *parent = nullptr);

 private:
  QWidget *buildHeroHeader(LibraryShell *shell, bool teacherNav);
  // Built again when the reader opened from it closes, so it shows the page reached.
  void showMissionStrip();

  LibraryShell *shell_;
  QVBoxLayout *missionSlot_ = nullptr;
};
