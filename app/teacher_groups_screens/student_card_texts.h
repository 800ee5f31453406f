// The texts of a student's card on the groups page: its attendance and grades badges and its
// bonus chip.
#pragma once
#include <QString>

#include "teacher_groups/group_student.h"

namespace student_card_texts {
// "حضور 67%".
QString attendanceBadgeText(const GroupStudent &student);
// "لا توجد درجات", or "متوسط 83%".
QString gradesBadgeText(const GroupStudent &student);
// "+1 (4)".
QString bonusChipText(const GroupStudent &student);
}  // namespace student_card_texts
