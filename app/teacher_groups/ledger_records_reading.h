// Reading the ledger's records from either JSON type (see ledger_json_reading.h). Read for the
// store (with `damaged` given), a value of the wrong kind reads as its field's default and the
// record that holds it, a group or a student, is handed over so that its stored text is kept
// aside: one bad fee or mark never hides its group or student. Without `damaged`, such a value
// ends the reading.
#pragma once
#include <functional>

#include "platform/core/json.h"
#include "teacher_groups/teacher_group.h"

namespace ledger_records {
StudentGradeEntry readGrade(const Json &map);
StudentGradeEntry readGrade(const nlohmann::json &map);
GroupStudent readStudent(const Json &map);
GroupStudent readStudent(const nlohmann::json &map);

struct DamagedRecords {
  std::function<void(const QString &groupText)> group;
  std::function<void(const QString &groupId, const QString &studentText)> student;
};
TeacherGroup readGroup(const Json &map, const DamagedRecords *damaged = nullptr);
TeacherGroup readGroup(const nlohmann::json &map, const DamagedRecords *damaged = nullptr);
}  // namespace ledger_records
