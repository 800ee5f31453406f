#include "platform/cloud/field_value.h"

namespace {
constexpr const char *kTag = "$fieldValue";
}

namespace FieldValue {

Json serverTimestamp() { return Json{{kTag, "serverTimestamp"}}; }
Json increment(qint64 by) { return Json{{kTag, "increment"}, {"by", by}}; }
Json increment(double by) { return Json{{kTag, "increment"}, {"by", by}}; }
Json arrayUnion(const Json &elements) { return Json{{kTag, "arrayUnion"}, {"elements", elements}}; }
Json arrayRemove(const Json &elements) { return Json{{kTag, "arrayRemove"}, {"elements", elements}}; }
Json deleteField() { return Json{{kTag, "delete"}}; }

std::string kindOf(const Json &value) {
  if (!value.is_object() || value.empty() || value.begin().key() != kTag || !value.begin()->is_string()) return {};
  return value.begin()->get<std::string>();
}

}  // namespace FieldValue
