// What the desktop sidebar shows, worked out by the home screen from the role's tab set and
// who is signed in. The sidebar itself keeps no state; it redraws from a new input.
#pragma once
#include <QList>
#include <QString>
#include <optional>

struct DesktopSidebarItem {
  QString outlinedIcon;  // while not selected
  QString filledIcon;    // while selected
  QString label;
};

// The parts of the signed-in profiles the sidebar's footer reads.
struct SidebarTeacherProfile {
  QString claimedTeacherName;
  QString displayName;
  QString email;
  QString photoUrl;
};

struct SidebarStudentProfile {
  QString displayName;
  QString photoUrl;
};

struct SidebarIdentity {
  std::optional<SidebarTeacherProfile> teacher;
  std::optional<SidebarStudentProfile> student;
  QString libraryGradeTitle;  // the home screen's library grade; empty when none
};

struct DesktopSidebarInput {
  QList<DesktopSidebarItem> items;
  int selectedIndex = 0;
  QString modeLabel;    // second header line
  QString displayName;  // footer name
  QString accountLine;  // footer line under the name
  QString photoUrl;     // empty: no picture

  static const QList<DesktopSidebarItem> &teacherItems();
  static const QList<DesktopSidebarItem> &studentItems();

  // teacherNav: the teacher tab set is shown (a teacher previewing the student side passes
  // false, and the footer still shows the teacher). activeTab is clamped to the items.
  static DesktopSidebarInput forShell(bool teacherNav, int activeTab, const SidebarIdentity &who);
};
