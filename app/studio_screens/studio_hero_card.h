// The studio home's hero card: who is teaching, four round actions, a line about today and the
// three dashboard figures (students, average attendance, newest code assignment).
#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "studio/teacher_dashboard_summary.h"

class QWidget;

struct StudioHeroCardData {
  QString teacherName;
  QString photoUrl;
  int pendingBookings = 0;
  QString todayLine;
  std::optional<TeacherDashboardSummary> summary;
};

struct StudioHeroCardActions {
  std::function<void()> openProfile;
  std::function<void()> openBookings;
  std::function<void()> openAppBuilder;
  std::function<void()> openSearch;
  std::function<void()> openSchedule;
  std::function<void()> openGroups;
  std::function<void()> openAssignments;
  std::function<void(const QString &code)> copyCode;
};

namespace studio_hero {
QWidget *card(const StudioHeroCardData &data, const StudioHeroCardActions &actions, QWidget *parent);
// The texts of the three figure cells: value and caption each.
struct Cell {
  QString value;
  QString caption;
};
Cell studentsCell(const std::optional<TeacherDashboardSummary> &summary);
Cell attendanceCell(const std::optional<TeacherDashboardSummary> &summary);
Cell assignmentCell(const std::optional<TeacherDashboardSummary> &summary);
QString bookingsTooltip(int pending);
QString badgeText(int pending);
}  // namespace studio_hero
