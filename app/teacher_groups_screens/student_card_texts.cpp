/*
 * Formats a student's figures as short labels, with both percentages passed through the same
 * rounding.
 */
#include "teacher_groups_screens/student_card_texts.h"

#include "teacher_groups/ledger_rounding.h"

namespace student_card_texts {

QString attendanceBadgeText(const GroupStudent &student) {
  // Only %1 is replaced; the last percent sign is printed.
  return QStringLiteral(u"حضور %1%").arg(ledger_rounding::wholeText(student.attendancePercent()));
}

QString gradesBadgeText(const GroupStudent &student) {
  // Checked first, so no average is asked of an empty list.
  if (student.grades.isEmpty()) return QStringLiteral(u"لا توجد درجات");
  return QStringLiteral(u"متوسط %1%").arg(ledger_rounding::wholeText(student.averageScorePercent()));
}

QString bonusChipText(const GroupStudent &student) { return QStringLiteral("+1 (%1)").arg(student.bonusPoints); }

}  // namespace student_card_texts
