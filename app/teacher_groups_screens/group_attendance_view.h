// What the groups page shows of one group on one attendance day: the day's counts over the whole
// group, the class average, and the students that pass the search text and the mark filter,
// each with its position in the group's stored list (every change addresses a student by it).
#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "teacher_groups/teacher_group.h"

// The filter keys, as the chips name them.
namespace attendance_filter {
inline const QString all = QStringLiteral("all");
inline const QString present = QStringLiteral("present");
inline const QString absent = QStringLiteral("absent");
inline const QString late = QStringLiteral("late");
inline const QString unmarked = QStringLiteral("unmarked");
}  // namespace attendance_filter

struct AttendanceDayCounts {
  int students = 0;
  int present = 0;
  int absent = 0;
  int late = 0;
  // No mark for the day, or a stored text that is none of the three.
  int unmarked = 0;
};

struct ListedStudent {
  int position = 0;  // in the group's stored list, from 0
  GroupStudent student;
};

// The lower-cased names and parent phones of a group's students as the search compares them,
// kept between keystrokes: a text is lowered again only when it changed, so a name of megabytes
// is not lowered at every letter typed.
class StudentSearchTexts {
 public:
  void update(const TeacherGroup &group);
  // Empty for a position the last update did not hold.
  QString name(qsizetype position) const;
  QString phone(qsizetype position) const;

 private:
  struct Entry {
    QString name, lowerName, phone, lowerPhone;
  };
  QList<Entry> entries_;
};

namespace group_attendance_view {
AttendanceDayCounts countDay(const TeacherGroup &group, const QString &dateKey);
// The mean of the students' grade means over the students that have grades; none when nobody
// has one (students without grades do not count as 0).
std::optional<double> classAverage(const TeacherGroup &group);
// The students that pass both, in stored order. The search is trimmed and lower-cased and
// matched as a plain part of the lower-cased name or parent phone; "present", "absent" and
// "late" pass their stored mark, "unmarked" passes a student with no entry for the day, and
// "all" (or any other key) passes everybody.
// `texts`, when given, holds the group's lowered texts (updated for this group).
QList<ListedStudent> listedStudents(const TeacherGroup &group, const QString &dateKey, const QString &search,
                                    const QString &filter, const StudentSearchTexts *texts = nullptr);
}  // namespace group_attendance_view
