#include "teacher_groups/ledger_change_merge.h"

#include <QSet>

namespace ledger_change_merge {
namespace {

// The writer's value when it changed the field, else the stored one.
template <typename T>
T pick(const T &before, const T &after, const T &stored) {
  return before == after ? stored : after;
}

// Class dates one by one: the dates the writer marked, changed or cleared win.
AttendanceByDate mergeAttendance(const AttendanceByDate &before, const AttendanceByDate &after,
                                 AttendanceByDate stored) {
  if (before == after) return stored;
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    if (!after.contains(it.key())) stored.remove(it.key());
  for (auto it = after.cbegin(); it != after.cend(); ++it)
    if (before.value(it.key()) != it.value() || !before.contains(it.key())) stored.insert(it.key(), it.value());
  return stored;
}

GroupStudent mergeStudent(const GroupStudent &before, const GroupStudent &after, const GroupStudent &stored) {
  if (before == after) return stored;
  GroupStudent s = stored;
  s.name = pick(before.name, after.name, stored.name);
  s.parentPhone = pick(before.parentPhone, after.parentPhone, stored.parentPhone);
  // Points given meanwhile elsewhere (a classroom tool) are kept: the writer's change is a step.
  s.bonusPoints = before.bonusPoints == after.bonusPoints
                      ? stored.bonusPoints
                      : std::clamp(stored.bonusPoints + after.bonusPoints - before.bonusPoints, 0, 9999);
  s.attendanceByDate = mergeAttendance(before.attendanceByDate, after.attendanceByDate, stored.attendanceByDate);
  s.grades = pick(before.grades, after.grades, stored.grades);
  s.studentCode = pick(before.studentCode, after.studentCode, stored.studentCode);
  s.teacherNote = pick(before.teacherNote, after.teacherNote, stored.teacherNote);
  s.feeStatus = pick(before.feeStatus, after.feeStatus, stored.feeStatus);
  // A secret, once stored, is the student's for good; the writer may only fill an empty one.
  if (s.portalSecret.isEmpty()) s.portalSecret = after.portalSecret;
  return s;
}

const GroupStudent *findStudent(const QList<GroupStudent> &students, const QString &id) {
  for (const GroupStudent &s : students)
    if (s.id == id) return &s;
  return nullptr;
}

}  // namespace

TeacherGroup merge(const TeacherGroup &before, const TeacherGroup &after, const TeacherGroup &stored) {
  if (before == stored) return after;
  TeacherGroup g = stored;
  g.name = pick(before.name, after.name, stored.name);
  g.gradeLabel = pick(before.gradeLabel, after.gradeLabel, stored.gradeLabel);
  g.scheduleLabel = pick(before.scheduleLabel, after.scheduleLabel, stored.scheduleLabel);
  g.gradeId = pick(before.gradeId, after.gradeId, stored.gradeId);
  g.currentUnitNumber = pick(before.currentUnitNumber, after.currentUnitNumber, stored.currentUnitNumber);
  g.currentLessonNumber = pick(before.currentLessonNumber, after.currentLessonNumber, stored.currentLessonNumber);
  g.monthlyFee = pick(before.monthlyFee, after.monthlyFee, stored.monthlyFee);

  QSet<QString> removed;
  for (const GroupStudent &s : before.students)
    if (!findStudent(after.students, s.id)) removed.insert(s.id);
  QList<GroupStudent> students;
  for (const GroupStudent &s : stored.students) {
    if (removed.contains(s.id)) continue;
    const GroupStudent *mine = findStudent(after.students, s.id);
    const GroupStudent *base = findStudent(before.students, s.id);
    students.append(mine && base ? mergeStudent(*base, *mine, s) : mine ? *mine : s);
  }
  // Students the writer added (or edited after another writer removed them) go last, in its order.
  for (const GroupStudent &s : after.students)
    if (!findStudent(stored.students, s.id) &&
        (!findStudent(before.students, s.id) || *findStudent(before.students, s.id) != s))
      students.append(s);
  g.students = students;
  return g;
}
}  // namespace ledger_change_merge
