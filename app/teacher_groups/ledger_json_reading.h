// The tolerant reading of ledger records, over either JSON type: the ordered one the records
// are handed in, and the sorted one the store parses its large text into (its maps find keys
// without a linear search). An absent or null key gives the fallback; a text takes any value's
// text form; a number accepts any JSON number; anything else where a number, a list or a map
// belongs throws LedgerFormatError.
#pragma once
#include <QString>
#include <climits>
#include <cmath>
#include <string>

#include "platform/core/json.h"
#include "teacher_groups/ledger_format_error.h"

namespace ledger_json {

template <typename J>
const J *field(const J &map, const char *key) {
  if (!map.is_object()) throw LedgerFormatError("a ledger record is not a map");
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return nullptr;
  return &*it;
}

template <typename J>
QString textOf(const J &value) {
  if (value.is_string()) return QString::fromStdString(value.template get_ref<const std::string &>());
  if (value.is_null()) return {};
  return QString::fromStdString(value.dump());
}

template <typename J>
QString text(const J &map, const char *key, const QString &fallback = {}) {
  const J *value = field(map, key);
  return value ? textOf(*value) : fallback;
}

template <typename J>
double real(const J &map, const char *key, double fallback) {
  const J *value = field(map, key);
  if (!value) return fallback;
  if (!value->is_number()) throw LedgerFormatError(std::string(key) + " is not a number");
  return value->template get<double>();
}

// The integer part of any number, kept inside the range of an int.
template <typename J>
int integer(const J &map, const char *key, int fallback) {
  const J *value = field(map, key);
  if (!value) return fallback;
  if (value->is_number_integer()) {
    const long long whole =
        value->is_number_unsigned()
            ? static_cast<long long>(std::min<unsigned long long>(value->template get<unsigned long long>(), LLONG_MAX))
            : value->template get<long long>();
    return static_cast<int>(std::clamp<long long>(whole, INT_MIN, INT_MAX));
  }
  if (!value->is_number()) throw LedgerFormatError(std::string(key) + " is not a number");
  const double whole = std::trunc(value->template get<double>());
  return static_cast<int>(std::clamp<double>(whole, INT_MIN, INT_MAX));
}

// The array under the key, none when absent; throws when it is another kind of value.
template <typename J>
const J *array(const J &map, const char *key) {
  const J *value = field(map, key);
  if (value && !value->is_array()) throw LedgerFormatError(std::string(key) + " is not a list");
  return value;
}

template <typename J>
const J *object(const J &map, const char *key) {
  const J *value = field(map, key);
  if (value && !value->is_object()) throw LedgerFormatError(std::string(key) + " is not a map");
  return value;
}

}  // namespace ledger_json
