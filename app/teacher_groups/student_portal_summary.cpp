#include "teacher_groups/student_portal_summary.h"

namespace student_portal_summary {
QList<StudentPortalSummary> build(const QList<TeacherGroup> &, const QString &) { return {}; }
Json document(const TeacherGroup &, const GroupStudent &, int, const QString &) { return Json::object(); }
QList<int> ranks(const TeacherGroup &) { return {}; }
QStringList badges(const GroupStudent &, int, int) { return {}; }
}  // namespace student_portal_summary
