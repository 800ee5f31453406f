// The tolerant reading of ledger records, over either JSON type: the ordered one the records
// are handed in, and the sorted one the store parses its large text into (its maps find keys
// without a linear search). An absent or null key gives the fallback; a text takes any value's
// text form; a number accepts a JSON number its field holds; anything else where a number, a list or a map
// belongs throws LedgerFormatError.
#pragma once
#include <QString>
#include <cmath>
#include <string>

#include "platform/core/json.h"
#include "platform/core/typed_number.h"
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

// A number the field holds (ledger_number_rules.h); one outside it throws as a value of the
// wrong kind does: a fee of 1e308 or -1 is no fee.
template <typename J>
double real(const J &map, const char *key, double fallback, const NumberRule &rule) {
  const J *value = field(map, key);
  if (!value) return fallback;
  if (!value->is_number()) throw LedgerFormatError(std::string(key) + " is not a number");
  const double number = value->template get<double>();
  if (!typed_number::holds(rule, number)) throw LedgerFormatError(std::string(key) + " is outside what it holds");
  return number;
}

// The integer part of any number (2.9 is 2), when the field holds it; past the field's range (a
// count of 2^63) it throws: cut to fit, it would be stored as another number.
template <typename J>
int integer(const J &map, const char *key, int fallback, const NumberRule &rule) {
  const J *value = field(map, key);
  if (!value) return fallback;
  if (!value->is_number()) throw LedgerFormatError(std::string(key) + " is not a number");
  const double whole = std::trunc(value->template get<double>());
  if (!typed_number::holds(rule, whole)) throw LedgerFormatError(std::string(key) + " is outside what it holds");
  return static_cast<int>(whole);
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
