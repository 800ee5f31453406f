// The community tab: the teachers' feed with the shell's hero header above it (title,
// downloads with their badge, the notification bell and the quick pills) and, for students,
// today's mission strip.
#pragma once
#include <QWidget>

class LibraryShell;

class CommunityHomeTab : public QWidget {
  Q_OBJECT
 public:
  CommunityHomeTab(LibraryShell *shell, bool teacherNav, QWidget *parent = nullptr);

 private:
  QWidget *buildHeroHeader(LibraryShell *shell, bool teacherNav);
};
