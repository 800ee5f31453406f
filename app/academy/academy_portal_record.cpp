#include "academy/academy_portal_record.h"

#include <cmath>

namespace {
QString portalText(const Json &map, const char *key) {
  if (!map.is_object() || !map.contains(key) || map.at(key).is_null()) return {};
  return json::asText(map.at(key)).trimmed();
}

double portalNumber(const Json &map, const char *key, double fallback) {
  return map.is_object() && map.contains(key) && map.at(key).is_number() ? map.at(key).get<double>() : fallback;
}

int wholeOr1(const Json &map, const char *key) {
  if (!map.is_object() || !map.contains(key) || !map.at(key).is_number()) return 1;
  return static_cast<int>(std::trunc(map.at(key).get<double>()));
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
  p.bonusPoints = portalNumber(data, "bonusPoints", 0);
  p.groupRank = portalNumber(data, "groupRank", 1);
  p.groupSize = portalNumber(data, "groupSize", 1);
  p.currentUnitNumber = wholeOr1(data, "currentUnitNumber");
  p.currentLessonNumber = wholeOr1(data, "currentLessonNumber");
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
