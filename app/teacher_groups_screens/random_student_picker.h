// The classroom's random pick: one of the group's students drawn at random, drawn again on
// request, and rewarded with a participation point.
#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "teacher_groups/teacher_group.h"

class RandomStudentPicker {
 public:
  // The group with the drawn student's point added by "+1 مشاركة"; none when closed without
  // one or for a group without students.
  static QCoro::Task<std::optional<TeacherGroup>> open(QWidget *context, TeacherGroup group);

  // The group with one more point for the student at `position` (no upper bound); unchanged for
  // a position outside the list. The student card's bonus chip adds its point the same way.
  static TeacherGroup withBonusPoint(const TeacherGroup &group, int position);
};
