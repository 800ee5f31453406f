#include "platform/json.h"

namespace json {

std::optional<Json> parse(const QByteArray &utf8) {
  Json value = Json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::optional<Json> parse(const QString &text) { return parse(text.toUtf8()); }

QByteArray dump(const Json &value, int indent) {
  const std::string text = value.dump(indent, ' ', false, Json::error_handler_t::replace);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString dumpText(const Json &value, int indent) { return QString::fromUtf8(dump(value, indent)); }

static const Json *member(const Json &object, const char *key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

QString string(const Json &object, const char *key, const QString &fallback) {
  const Json *v = member(object, key);
  return v && v->is_string() ? toQ(v->get<std::string>()) : fallback;
}

int integer(const Json &object, const char *key, int fallback) {
  const Json *v = member(object, key);
  if (!v || !v->is_number()) return fallback;
  return v->is_number_integer() ? static_cast<int>(v->get<long long>()) : static_cast<int>(v->get<double>());
}

double number(const Json &object, const char *key, double fallback) {
  const Json *v = member(object, key);
  return v && v->is_number() ? v->get<double>() : fallback;
}

bool boolean(const Json &object, const char *key, bool fallback) {
  const Json *v = member(object, key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

QStringList stringList(const Json &object, const char *key) {
  QStringList out;
  const Json *v = member(object, key);
  if (!v || !v->is_array()) return out;
  for (const Json &item : *v) {
    if (item.is_string()) out << toQ(item.get<std::string>());
  }
  return out;
}

QString asText(const Json &value) {
  if (value.is_string()) return toQ(value.get<std::string>());
  if (value.is_null()) return {};
  return toQ(value.dump());
}

Json fromStringList(const QStringList &list) {
  Json array = Json::array();
  for (const QString &s : list) array.push_back(toStd(s));
  return array;
}

}  // namespace json
