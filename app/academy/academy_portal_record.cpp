#include "academy/academy_portal_record.h"

#include "platform/core/stored_number.h"

namespace {
QString portalText(const Json &map, const char *key) {
  if (!map.is_object() || !map.contains(key) || map.at(key).is_null()) return {};
  return json::asText(map.at(key)).trimmed();
}

double portalNumber(const Json &map, const char *key, double fallback) {
  return map.is_object() && map.contains(key) && map.at(key).is_number() ? map.at(key).get<double>() : fallback;
}

// Another teacher's app, or anybody, may have written the summary: a number its field cannot
// hold takes the default rather than a cast past an int's range.
int portalWhole(const Json &map, const char *key, const NumberRule &rule, int fallback) {
  if (!map.is_object() || !map.contains(key)) return fallback;
  return stored_number::wholePart(map.at(key), rule).value_or(fallback);
}
}  // namespace

AcademyPortal AcademyPortal::fromMap(const Json &data) {
  AcademyPortal p;
  p.name = portalText(data, "name");
  p.studentCode = portalText(data, "studentCode");
  p.gradeId = portalText(data, "gradeId");
  p.gradeLabel = portalText(data, "gradeLabel");
  p.groupName = portalText(data, "groupName");
  p.feeStatus = portalText(data, "feeStatus");
  p.teacherNote = portalText(data, "teacherNote");
  p.validUntil = portalText(data, "validUntil");
  if (data.is_object() && data.contains("badges") && data.at("badges").is_array()) {
    for (const Json &badge : data.at("badges")) p.badges << json::asText(badge);
  }
  p.hasGrades =
      data.is_object() && data.contains("grades") && data.at("grades").is_array() && !data.at("grades").empty();
  p.attendancePercent = portalNumber(data, "attendancePercent", 100);
  p.averageScorePercent = portalNumber(data, "averageScorePercent", 0);
  p.bonusPoints = portalWhole(data, "bonusPoints", stored_number::count, 0);
  p.groupRank = portalWhole(data, "groupRank", stored_number::place, 1);
  p.groupSize = portalWhole(data, "groupSize", stored_number::place, 1);
  p.currentUnitNumber = portalWhole(data, "currentUnitNumber", stored_number::place, 1);
  p.currentLessonNumber = portalWhole(data, "currentLessonNumber", stored_number::place, 1);
  return p;
}

AcademyNote AcademyNote::fromMap(const Json &post) {
  AcademyNote n;
  n.text = portalText(post, "text");
  n.pdfTitle = portalText(post, "attachedPdfTitle");
  const bool attached = post.is_object() && post.contains("attachedPdfUrl");
  n.pdfLink = portalText(post, attached ? "attachedPdfUrl" : "attachedPdfDriveUrl");
  if (post.is_object() && post.contains("targetGrade")) n.targetGrade = portalText(post, "targetGrade");
  return n;
}
