#include "assignments/interactive_assignment_data.h"

#include "platform/core/stored_number.h"

namespace assignment_json {
QString text(const Json &map, const char *key, const QString &fallback) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return fallback;
  return json::asText(*it);
}

int integer(const Json &map, const char *key, int fallback) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return fallback;
  if (!it->is_number()) throw AssignmentFormatError(std::string("not a number: ") + key);
  // Cut to fit an int a stored count would be another one, and written back as that.
  const std::optional<int> count = stored_number::wholePart(*it, stored_number::count);
  if (!count) throw AssignmentFormatError(std::string("outside what it holds: ") + key);
  return *count;
}
}  // namespace assignment_json

InteractiveAssignmentData InteractiveAssignmentData::fromJson(const Json &map) {
  InteractiveAssignmentData data;
  data.code = assignment_json::text(map, "code", {});
  data.title = assignment_json::text(map, "title", data.title);
  data.taskType = assignment_json::text(map, "taskType", {}) == QLatin1String("gameQuiz")
                      ? AssignmentTaskType::gameQuiz
                      : AssignmentTaskType::dictation;
  data.gradeId = assignment_json::text(map, "gradeId", data.gradeId);
  data.unitNumber = assignment_json::integer(map, "unitNumber", data.unitNumber);
  data.itemCount = assignment_json::integer(map, "itemCount", data.itemCount);
  data.teacherName = assignment_json::text(map, "teacherName", data.teacherName);
  data.createdAtIso = assignment_json::text(map, "createdAtIso", {});
  const auto results = map.find("results");
  if (results != map.end() && !results->is_null()) {
    if (!results->is_array()) throw AssignmentFormatError("results is not a list");
    for (const Json &item : *results)
      if (item.is_object()) data.results << AssignmentResultEntry::fromJson(item);
  }
  return data;
}

Json InteractiveAssignmentData::toJson() const {
  Json map = Json::object();
  map["code"] = json::toStd(code);
  map["title"] = json::toStd(title);
  map["taskType"] = taskType == AssignmentTaskType::gameQuiz ? "gameQuiz" : "dictation";
  map["gradeId"] = json::toStd(gradeId);
  map["unitNumber"] = unitNumber;
  map["itemCount"] = itemCount;
  map["teacherName"] = json::toStd(teacherName);
  map["createdAtIso"] = json::toStd(createdAtIso);
  Json list = Json::array();
  for (const AssignmentResultEntry &entry : results) list.push_back(entry.toJson());
  map["results"] = std::move(list);
  return map;
}
