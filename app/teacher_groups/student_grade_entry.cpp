#include "teacher_groups/student_grade_entry.h"

#include <algorithm>

#include "teacher_groups/ledger_records_reading.h"

StudentGradeEntry StudentGradeEntry::fromJson(const Json &map) { return ledger_records::readGrade(map); }

Json StudentGradeEntry::toJson() const {
  // Stored as doubles, so the numbers always carry a decimal point (10 is written 10.0).
  return Json{
      {"title", json::toStd(title)}, {"score", score}, {"maxScore", maxScore}, {"dateIso", json::toStd(dateIso)}};
}

double StudentGradeEntry::percent() const {
  if (maxScore <= 0) return 0;
  return std::clamp(score / maxScore * 100.0, 0.0, 100.0);
}
