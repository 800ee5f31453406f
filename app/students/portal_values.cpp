#include "students/portal_values.h"

#include "platform/core/stored_number.h"
#include "platform/pdf/shared_pdf_fonts.h"

namespace {
double numberOr(const Json &map, const char *key, double fallback) {
  if (!map.is_object() || !map.contains(key) || !map.at(key).is_number()) return fallback;
  return map.at(key).get<double>();
}

QString cleanText(const Json &map, const char *key) {
  if (!map.is_object() || !map.contains(key)) return {};
  return SharedPdfFonts::clean(json::asText(map.at(key)));
}

// The teacher's app writes the summary, but anybody may have: a number its field cannot hold
// takes the default rather than a cast past an int's range.
int wholeOr(const Json &map, const char *key, const NumberRule &rule, int fallback) {
  if (!map.is_object() || !map.contains(key)) return fallback;
  return stored_number::wholePart(map.at(key), rule).value_or(fallback);
}

const Json &listOr(const Json &map, const char *key) {
  static const Json empty = Json::array();
  if (!map.is_object() || !map.contains(key) || !map.at(key).is_array()) return empty;
  return map.at(key);
}
}  // namespace

PortalValues PortalValues::read(const Json &portal) {
  PortalValues v;
  v.name = cleanText(portal, "name");
  v.gradeLabel = cleanText(portal, "gradeLabel");
  v.groupName = cleanText(portal, "groupName");
  v.teacherNote = cleanText(portal, "teacherNote");
  v.feeStatus = cleanText(portal, "feeStatus");
  v.attendancePercent = numberOr(portal, "attendancePercent", 100);
  v.averagePercent = numberOr(portal, "averageScorePercent", 0);
  v.presentCount = wholeOr(portal, "presentCount", stored_number::count, 0);
  v.absentCount = wholeOr(portal, "absentCount", stored_number::count, 0);
  v.bonusPoints = wholeOr(portal, "bonusPoints", stored_number::count, 0);
  v.groupRank = wholeOr(portal, "groupRank", stored_number::place, 1);
  v.groupSize = wholeOr(portal, "groupSize", stored_number::place, 1);
  for (const Json &g : listOr(portal, "grades")) {
    v.grades.push_back(
        {cleanText(g, "title"), numberOr(g, "score", 0), numberOr(g, "maxScore", 10), numberOr(g, "percent", 0)});
  }
  for (const Json &a : listOr(portal, "attendanceHistory")) {
    v.attendance.push_back({cleanText(a, "date"), cleanText(a, "status")});
  }
  return v;
}

QString PortalValues::statusLabel(const QString &status) {
  if (status == QStringLiteral("absent")) return QStringLiteral(u"غائب");
  if (status == QStringLiteral("late")) return QStringLiteral(u"متأخر");
  return QStringLiteral(u"حاضر");
}

QString PortalValues::freshAbsenceDate() const {
  if (attendance.isEmpty() || attendance.front().status != QStringLiteral("absent")) return {};
  return attendance.front().date;
}
