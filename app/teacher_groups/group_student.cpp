#include "teacher_groups/group_student.h"

GroupStudent GroupStudent::fromJson(const Json &) { return {}; }
Json GroupStudent::toJson() const { return Json::object(); }
GroupStudent GroupStudent::copyWith(const GroupStudentChanges &) const { return *this; }
int GroupStudent::presentCount() const { return 0; }
int GroupStudent::absentCount() const { return 0; }
int GroupStudent::totalSessions() const { return 0; }
double GroupStudent::attendancePercent() const { return 100; }
double GroupStudent::averageScorePercent() const { return 0; }
QString GroupStudent::effectiveStudentCode() const { return studentCode; }
QString GroupStudent::fullStudentCode() const { return studentCode; }
