#include "teacher_groups_screens/group_attendance_view.h"

#include "teacher_groups/attendance_mark.h"

namespace {
// The same text as `known`, cheaply: the very same shared text, or an equal one.
bool same(const QString &known, const QString &text) { return known.isSharedWith(text) || known == text; }
}  // namespace

void StudentSearchTexts::update(const TeacherGroup &group) {
  entries_.resize(group.students.size());
  for (qsizetype i = 0; i < group.students.size(); ++i) {
    const GroupStudent &student = group.students.at(i);
    Entry &entry = entries_[i];
    if (!same(entry.name, student.name) || entry.lowerName.isNull()) entry.lowerName = student.name.toLower();
    if (!same(entry.phone, student.parentPhone) || entry.lowerPhone.isNull())
      entry.lowerPhone = student.parentPhone.toLower();
    entry.name = student.name;
    entry.phone = student.parentPhone;
  }
}

QString StudentSearchTexts::name(qsizetype position) const {
  return position < entries_.size() ? entries_.at(position).lowerName : QString();
}

QString StudentSearchTexts::phone(qsizetype position) const {
  return position < entries_.size() ? entries_.at(position).lowerPhone : QString();
}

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

bool passesSearch(const GroupStudent &student, qsizetype position, const QString &query,
                  const StudentSearchTexts *texts) {
  if (query.isEmpty()) return true;
  if (texts) return texts->name(position).contains(query) || texts->phone(position).contains(query);
  return student.name.toLower().contains(query) || student.parentPhone.toLower().contains(query);
}

}  // namespace

QList<ListedStudent> listedStudents(const TeacherGroup &group, const QString &dateKey, const QString &search,
                                    const QString &filter, const StudentSearchTexts *texts) {
  const QString query = search.trimmed().toLower();
  QList<ListedStudent> listed;
  for (int position = 0; position < group.students.size(); ++position) {
    const GroupStudent &student = group.students[position];
    if (passesSearch(student, position, query, texts) && passesFilter(student, dateKey, filter))
      listed.append({position, student});
  }
  return listed;
}

}  // namespace group_attendance_view
