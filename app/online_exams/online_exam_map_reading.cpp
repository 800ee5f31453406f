#include "online_exams/online_exam_map_reading.h"

#include <cmath>

#include "platform/core/stored_number.h"

namespace {
const Json *find(const Json &map, const char *key) {
  if (!map.is_object()) return nullptr;
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return nullptr;
  return &*it;
}

[[noreturn]] void wrongKind(const char *key, const char *wanted) {
  throw OnlineExamFormatError(std::string("exam field ") + key + " is not " + wanted);
}
}  // namespace

namespace exam_map {

QString textOf(const Json &value) {
  if (value.is_number_float()) {
    const double v = value.get<double>();
    // Whole reals read as the number a person typed ("3", not "3.0").
    if (std::isfinite(v) && v == std::trunc(v) && std::abs(v) < 1e15) return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', 15);
  }
  return json::asText(value);
}

QString text(const Json &map, const char *key, const QString &fallback) {
  const Json *value = find(map, key);
  return value ? textOf(*value) : fallback;
}

std::optional<QString> optionalText(const Json &map, const char *key) {
  const Json *value = find(map, key);
  if (!value) return std::nullopt;
  return textOf(*value);
}

int integer(const Json &map, const char *key, int fallback) {
  const Json *value = find(map, key);
  if (!value) return fallback;
  if (!value->is_number()) wrongKind(key, "a number");
  // A number no int holds is not cut to fit: a score of 2^63 is no score.
  if (const std::optional<int> whole = stored_number::wholePart(*value, stored_number::anyWhole)) return *whole;
  wrongKind(key, "a number an int holds");
}

double real(const Json &map, const char *key, double fallback) {
  const Json *value = find(map, key);
  if (!value) return fallback;
  if (value->is_number()) return value->get<double>();
  wrongKind(key, "a number");
}

bool isTrue(const Json &map, const char *key) {
  const Json *value = find(map, key);
  return value && value->is_boolean() && value->get<bool>();
}

const Json &list(const Json &map, const char *key) {
  static const Json empty = Json::array();
  const Json *value = find(map, key);
  if (!value) return empty;
  if (!value->is_array()) wrongKind(key, "a list");
  return *value;
}

Json orNull(const std::optional<QString> &text) { return text ? Json(json::toStd(*text)) : Json(); }

}  // namespace exam_map
