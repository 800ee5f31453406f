// The polite payment reminder a teacher sends a parent on WhatsApp for this month's fee, with the
// student's academy link when the teacher has one.
#pragma once
#include <QString>

#include "teacher_groups/teacher_group.h"

namespace fee_reminder {
// The signed-in teacher's academy link for the student, its parts percent-encoded; empty without
// a signed-in teacher or a web host.
QString portalLink(const GroupStudent &student);
// The reminder's lines; the link lines only when the link is not empty.
QString text(const TeacherGroup &group, const GroupStudent &student, const QString &teacherName, const QString &link);
}  // namespace fee_reminder
