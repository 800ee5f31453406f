#include "platform/core/stored_number.h"

#include <cmath>

#include "platform/core/json.h"

namespace stored_number {

std::optional<int> wholePart(double value, const NumberRule &rule) {
  const double whole = std::trunc(value);
  if (!typed_number::holds(rule, whole)) return std::nullopt;
  return static_cast<int>(whole);
}

std::optional<int> wholePart(const Json &value, const NumberRule &rule) {
  if (!value.is_number()) return std::nullopt;
  return wholePart(value.get<double>(), rule);
}

}  // namespace stored_number
