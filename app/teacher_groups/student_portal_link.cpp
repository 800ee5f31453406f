#include "teacher_groups/student_portal_link.h"

#include "teacher_accounts/teacher_profile.h"

namespace student_portal_link {
QString teacherSlug(const std::optional<TeacherProfile> &) { return {}; }
QString currentTeacherSlug() { return {}; }
QString webBase() { return {}; }
QString link(const QString &, const QString &) { return {}; }
QString linkFor(const GroupStudent &) { return {}; }
}  // namespace student_portal_link
