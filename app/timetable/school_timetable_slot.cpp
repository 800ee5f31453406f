#include "timetable/school_timetable_slot.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

int wholeNumber(const Json &map, const char *key, int fallback, int low, int high) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return std::clamp(fallback, low, high);
  if (!it->is_number()) throw std::invalid_argument(std::string("\"") + key + "\" is not a number");
  const double value = std::trunc(it->get<double>());
  if (!std::isfinite(value)) return value > 0 ? high : low;
  return static_cast<int>(std::clamp(value, double(low), double(high)));
}

QString textField(const Json &map, const char *key, const QString &fallback) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return fallback;
  return json::asText(*it);
}

}  // namespace

Json SchoolTimetableSlot::toJson() const {
  Json map = Json::object();
  map["dayIndex"] = dayIndex;
  map["period"] = period;
  map["classLabel"] = json::toStd(classLabel);
  map["gradeId"] = json::toStd(gradeId);
  map["note"] = json::toStd(note);
  return map;
}

SchoolTimetableSlot SchoolTimetableSlot::fromJson(const Json &map) {
  SchoolTimetableSlot slot;
  slot.dayIndex = wholeNumber(map, "dayIndex", 0, 0, 4);
  slot.period = wholeNumber(map, "period", 1, 1, 7);
  slot.classLabel = textField(map, "classLabel", {});
  slot.gradeId = textField(map, "gradeId", QStringLiteral("prep3"));
  slot.note = textField(map, "note", {});
  return slot;
}
