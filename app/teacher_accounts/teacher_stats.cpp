#include "teacher_accounts/teacher_stats.h"

#include <cmath>
#include <stdexcept>

namespace {

qint64 counterOf(const Json &map, const char *field) {
  const auto it = map.find(field);
  if (it == map.end() || it->is_null()) return 0;
  if (it->is_number_integer()) return TeacherStats::clamp(it->get<qint64>());
  if (it->is_number()) {
    const double value = std::trunc(it->get<double>());
    if (!std::isfinite(value)) return value > 0 ? TeacherStats::maxCount : 0;
    return TeacherStats::clamp(value > double(TeacherStats::maxCount) ? TeacherStats::maxCount : qint64(value));
  }
  throw std::invalid_argument(std::string("teacher_stats ") + field + " is not a number");
}

}  // namespace

const TeacherStats &TeacherStats::zero() {
  static const TeacherStats none;
  return none;
}

qint64 TeacherStats::clamp(qint64 value) { return value < 0 ? 0 : (value > maxCount ? maxCount : value); }

TeacherStats TeacherStats::fromMap(const std::optional<Json> &map) {
  if (!map || !map->is_object()) return zero();
  return TeacherStats{counterOf(*map, "followers"), counterOf(*map, "likes")};
}

Json TeacherStats::toJson() const { return Json{{"followers", followers}, {"likes", likes}}; }

TeacherStats TeacherStats::copyWith(std::optional<qint64> newFollowers, std::optional<qint64> newLikes) const {
  return TeacherStats{clamp(newFollowers.value_or(followers)), clamp(newLikes.value_or(likes))};
}

QString TeacherStats::toString() const {
  return QStringLiteral("TeacherStats(followers: %1, likes: %2)").arg(followers).arg(likes);
}
