// Reading the ledger's records from either JSON type (see ledger_json_reading.h). A student that
// cannot be read is handed to `unreadableStudent` when one is given (the group keeps the others),
// and ends the group's reading otherwise.
#pragma once
#include <functional>

#include "platform/core/json.h"
#include "teacher_groups/teacher_group.h"

namespace ledger_records {
StudentGradeEntry readGrade(const Json &map);
StudentGradeEntry readGrade(const nlohmann::json &map);
GroupStudent readStudent(const Json &map);
GroupStudent readStudent(const nlohmann::json &map);

using UnreadableStudent = std::function<void(const QString &groupId, const QString &studentText)>;
TeacherGroup readGroup(const Json &map, const UnreadableStudent &unreadableStudent = {});
TeacherGroup readGroup(const nlohmann::json &map, const UnreadableStudent &unreadableStudent = {});
}  // namespace ledger_records
