#include "platform/cloud/field_value.h"

namespace {
constexpr const char *kFieldValueTag = "$fieldValue";
}

namespace FieldValue {

Json serverTimestamp() { return Json{{kFieldValueTag, "serverTimestamp"}}; }
Json increment(qint64 by) { return Json{{kFieldValueTag, "increment"}, {"by", by}}; }
Json increment(double by) { return Json{{kFieldValueTag, "increment"}, {"by", by}}; }
Json arrayUnion(const Json &elements) { return Json{{kFieldValueTag, "arrayUnion"}, {"elements", elements}}; }
Json arrayRemove(const Json &elements) { return Json{{kFieldValueTag, "arrayRemove"}, {"elements", elements}}; }
Json deleteField() { return Json{{kFieldValueTag, "delete"}}; }

std::string kindOf(const Json &value) {
  if (!value.is_object() || value.empty() || value.begin().key() != kFieldValueTag || !value.begin()->is_string())
    return {};
  return value.begin()->get<std::string>();
}

}  // namespace FieldValue
