#include "teacher_groups/student_grade_entry.h"

StudentGradeEntry StudentGradeEntry::fromJson(const Json &) { return {}; }
Json StudentGradeEntry::toJson() const { return Json::object(); }
double StudentGradeEntry::percent() const { return 0; }
