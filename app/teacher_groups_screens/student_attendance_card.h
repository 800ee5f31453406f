// One student's card on the groups page: its number in the group, name, bonus chip, report and
// editor buttons; badges for attendance, grades and the parent's contact; and the three
// attendance buttons for the page's day. Every action names the student by its position in the
// group's stored list, whatever the filter shows.
#pragma once
#include <QString>
#include <functional>

#include "teacher_groups/attendance_mark.h"
#include "teacher_groups/group_student.h"

class QWidget;

struct StudentCardActions {
  std::function<void(int position, AttendanceMark mark)> toggleMark;
  std::function<void(int position)> addBonusPoint;
  std::function<void(int position)> openParentReport;
  std::function<void(int position)> editStudent;
  std::function<void(int position)> showGrades;
  std::function<void(int position)> sendWhatsAppReport;
};

namespace student_attendance_card {
QWidget *build(const GroupStudent &student, int position, const QString &dateKey, const StudentCardActions &actions,
               QWidget *parent);
// "حضور 67%".
QString attendanceBadgeText(const GroupStudent &student);
// "لا توجد درجات", or "متوسط 83%".
QString gradesBadgeText(const GroupStudent &student);
// "+1 (4)".
QString bonusChipText(const GroupStudent &student);
}  // namespace student_attendance_card
