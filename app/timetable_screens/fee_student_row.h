// One student's line in the fee ledger: a round mark in the status colour, the name over the
// group, the fee and the status, then (for an outstanding fee) the WhatsApp reminder button and
// the status badge. A tap on the badge toggles paid and outstanding; its arrow opens the menu of
// the three statuses.
#pragma once
#include <QColor>
#include <functional>

#include "teacher_groups/teacher_group.h"
#include "timetable/fee_status.h"

class QWidget;

struct FeeStudentRowActions {
  std::function<void(FeeStatus)> setStatus;
  std::function<void()> sendReminder;
};

namespace fee_student_row {
QColor statusColor(FeeStatus status);
QWidget *build(const TeacherGroup &group, const GroupStudent &student, const FeeStudentRowActions &actions,
               QWidget *parent);
}  // namespace fee_student_row
