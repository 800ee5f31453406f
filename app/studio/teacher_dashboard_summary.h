// The studio's dashboard figures, read from the groups ledger, the school timetable and the
// coded assignments of this device; replaced whole on every refresh.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "assignments/interactive_assignment_data.h"
#include "teacher_groups/teacher_group.h"
#include "timetable/school_timetable_slot.h"

struct TeacherDashboardSummary {
  int groupsCount = 0;
  // A student in two groups counts twice.
  int studentsCount = 0;
  // The mean of every student's attendance; 0 without students.
  double averageAttendancePercent = 0;
  std::optional<InteractiveAssignmentData> latestAssignment;
  QList<QString> groupNames;
  QList<TeacherGroup> groups;
  QList<SchoolTimetableSlot> timetableSlots;

  // Never fails: a source that is missing or unreadable counts as empty.
  static QCoro::Task<TeacherDashboardSummary> load();
  // The figures of groups and assignments already read.
  static TeacherDashboardSummary fromSources(QList<TeacherGroup> groups, QList<SchoolTimetableSlot> timetableSlots,
                                             const QList<InteractiveAssignmentData> &assignments);
};
