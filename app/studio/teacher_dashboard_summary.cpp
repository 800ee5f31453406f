#include "studio/teacher_dashboard_summary.h"

#include "assignments/interactive_assignment_service.h"
#include "teacher_groups/teacher_groups_service.h"
#include "timetable/school_timetable_service.h"

TeacherDashboardSummary TeacherDashboardSummary::fromSources(QList<TeacherGroup> groups,
                                                             QList<SchoolTimetableSlot> timetableSlots,
                                                             const QList<InteractiveAssignmentData> &assignments) {
  TeacherDashboardSummary summary;
  double percentSum = 0;
  for (const TeacherGroup &group : groups) {
    summary.groupNames << group.name;
    for (const GroupStudent &student : group.students) {
      // attendancePercent gives 100 for a student without any dated mark.
      percentSum += student.attendancePercent();
      ++summary.studentsCount;
    }
  }
  summary.groupsCount = int(groups.size());
  summary.averageAttendancePercent = summary.studentsCount > 0 ? percentSum / summary.studentsCount : 0;
  if (!assignments.isEmpty()) summary.latestAssignment = assignments.constFirst();
  summary.groups = std::move(groups);
  summary.timetableSlots = std::move(timetableSlots);
  return summary;
}

QCoro::Task<TeacherDashboardSummary> TeacherDashboardSummary::load() {
  QList<TeacherGroup> groups = co_await TeacherGroupsService::loadGroups();
  QList<SchoolTimetableSlot> timetable = co_await SchoolTimetableService::loadSlots();
  const QList<InteractiveAssignmentData> assignments = co_await InteractiveAssignmentService::loadLocalAssignments();
  co_return fromSources(std::move(groups), std::move(timetable), assignments);
}
