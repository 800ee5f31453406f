#include "curriculum/bank_json.h"

#include <limits>

namespace bankjson {

QList<Json> objectsOf(const Json &array) {
  QList<Json> out;
  for (const Json &entry : array)
    if (entry.is_object()) out << entry;
  return out;
}

const Json *present(const Json &object, Keys keys) {
  if (!object.is_object()) return nullptr;
  for (const char *key : keys) {
    auto it = object.find(key);
    if (it != object.end() && !it->is_null()) return &*it;
  }
  return nullptr;
}

QString text(const Json *value) { return value ? json::asText(*value) : QString(); }

static QString describe(Keys keys) {
  QStringList names;
  for (const char *key : keys) names << QString::fromUtf8(key);
  return names.join(QLatin1Char('/'));
}

const Json &list(const Json &object, Keys keys) {
  static const Json empty = Json::array();
  const Json *value = present(object, keys);
  if (!value) return empty;
  if (!value->is_array()) throw BankFormatError(("\"" + describe(keys) + "\" is not a list").toStdString());
  return *value;
}

const Json *object(const Json &o, const char *key) {
  const Json *value = present(o, key);
  if (value && !value->is_object())
    throw BankFormatError(("\"" + QString::fromUtf8(key) + "\" is not an object").toStdString());
  return value;
}

int wholeNumber(const Json &value, const char *what) {
  if (!value.is_number()) throw BankFormatError(std::string("\"") + what + "\" is not a number");
  // Cutting a number past the int range to a whole number would wrap it into another value.
  const double number = value.get<double>();
  if (!(number > std::numeric_limits<int>::min() - 1.0 && number < std::numeric_limits<int>::max() + 1.0))
    throw BankFormatError(std::string("\"") + what + "\" is out of range");
  if (value.is_number_float()) return static_cast<int>(number);
  return static_cast<int>(value.get<long long>());
}

std::optional<int> number(const Json &object, Keys keys) {
  const Json *value = present(object, keys);
  if (!value) return std::nullopt;
  return wholeNumber(*value, describe(keys).toUtf8().constData());
}

bool isList(const Json &object, const char *key) {
  const Json *value = present(object, key);
  return value && value->is_array();
}

bool isObject(const Json &object, const char *key) {
  const Json *value = present(object, key);
  return value && value->is_object();
}

QStringList texts(const Json &array) {
  QStringList out;
  if (!array.is_array()) return out;
  for (const Json &entry : array) out << json::asText(entry);
  return out;
}

}  // namespace bankjson
