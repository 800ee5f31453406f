#include "teacher_groups_screens/group_attendance_view.h"

#include "teacher_groups/attendance_mark.h"

namespace group_attendance_view {

AttendanceDayCounts countDay(const TeacherGroup &group, const QString &dateKey) {
  AttendanceDayCounts counts;
  counts.students = static_cast<int>(group.students.size());
  for (const GroupStudent &student : group.students) {
    const auto mark = attendance_mark::fromStored(student.attendanceByDate.value(dateKey));
    if (mark == AttendanceMark::present) {
      ++counts.present;
    } else if (mark == AttendanceMark::absent) {
      ++counts.absent;
    } else if (mark == AttendanceMark::late) {
      ++counts.late;
    } else {
      ++counts.unmarked;
    }
  }
  return counts;
}

std::optional<double> classAverage(const TeacherGroup &group) {
  double sum = 0;
  int graded = 0;
  for (const GroupStudent &student : group.students) {
    if (student.grades.isEmpty()) continue;
    sum += student.averageScorePercent();
    ++graded;
  }
  if (graded == 0) return std::nullopt;
  return sum / graded;
}

namespace {

bool passesFilter(const GroupStudent &student, const QString &dateKey, const QString &filter) {
  if (filter == attendance_filter::present || filter == attendance_filter::absent ||
      filter == attendance_filter::late) {
    const auto found = student.attendanceByDate.constFind(dateKey);
    return found != student.attendanceByDate.constEnd() && *found == filter;
  }
  if (filter == attendance_filter::unmarked) return !student.attendanceByDate.contains(dateKey);
  return true;
}

bool passesSearch(const GroupStudent &student, const QString &query) {
  return query.isEmpty() || student.name.toLower().contains(query) || student.parentPhone.toLower().contains(query);
}

}  // namespace

QList<ListedStudent> listedStudents(const TeacherGroup &group, const QString &dateKey, const QString &search,
                                    const QString &filter) {
  const QString query = search.trimmed().toLower();
  QList<ListedStudent> listed;
  for (int position = 0; position < group.students.size(); ++position) {
    const GroupStudent &student = group.students[position];
    if (passesSearch(student, query) && passesFilter(student, dateKey, filter)) listed.append({position, student});
  }
  return listed;
}

}  // namespace group_attendance_view
