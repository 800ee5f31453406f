#include "assignments/assignment_result_entry.h"

#include "assignments/interactive_assignment_data.h"

AssignmentResultEntry AssignmentResultEntry::fromJson(const Json &map) {
  AssignmentResultEntry entry;
  entry.studentName = assignment_json::text(map, "studentName", entry.studentName);
  entry.score = assignment_json::integer(map, "score", entry.score);
  entry.total = assignment_json::integer(map, "total", entry.total);
  entry.submittedAtIso = assignment_json::text(map, "submittedAtIso", {});
  return entry;
}

Json AssignmentResultEntry::toJson() const {
  Json map = Json::object();
  map["studentName"] = json::toStd(studentName);
  map["score"] = score;
  map["total"] = total;
  map["submittedAtIso"] = json::toStd(submittedAtIso);
  return map;
}
