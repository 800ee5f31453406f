#include "teacher_groups/group_student_codes.h"

namespace group_student_codes {
GroupStudent withTypedCode(const GroupStudent &student, const QString &) { return student; }
QList<TeacherGroup> withPortalSecrets(QList<TeacherGroup> groups) { return groups; }
QSet<QString> codesInUse(const QList<TeacherGroup> &) { return {}; }
QCoro::Task<QString> drawUniqueCode(QList<TeacherGroup>) { co_return QString(); }
}  // namespace group_student_codes
