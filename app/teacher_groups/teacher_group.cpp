#include "teacher_groups/teacher_group.h"

TeacherGroup TeacherGroup::fromJson(const Json &) { return {}; }
Json TeacherGroup::toJson() const { return Json::object(); }
TeacherGroup TeacherGroup::copyWith(const TeacherGroupChanges &) const { return *this; }
QString TeacherGroup::effectiveGradeId() const { return gradeId; }
QString TeacherGroup::inferGradeIdFromText(const QString &) { return QStringLiteral("prep3"); }
bool TeacherGroup::matchesWeekday(const QDate &) const { return false; }
std::optional<int> TeacherGroup::indexOfStudent(const QString &) const { return std::nullopt; }
