#include "platform/core/json.h"

#include <limits>

namespace json {

namespace {

struct TooDeep {};

// Whether the text's brackets (outside strings) surely stay within the depth limit: they never
// open more than kMaxDepth at once and never close more than they opened.
bool surelyWithinDepth(const QByteArray &utf8) {
  int depth = 0;
  bool inString = false;
  for (qsizetype i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return false;
    } else if (c == ']' || c == '}') {
      if (--depth < 0) return false;
    }
  }
  return true;
}

// The parser itself keeps its own stack, but the value it builds is copied and freed
// recursively; a container that opens below the limit stops the parse at once. The parse that
// watches each container is used only for a text that may pass the limit: after every object it
// also walks the whole container around it, so a list of many objects costs its size squared.
template <typename Value>
std::optional<Value> parseWithinDepth(const QByteArray &utf8, QString *reason) {
  using Event = typename Value::parse_event_t;
  const auto limit = [](int depth, Event event, Value &) {
    if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxDepth) throw TooDeep{};
    return true;
  };
  try {
    if (surelyWithinDepth(utf8)) return Value::parse(utf8.constBegin(), utf8.constEnd());
    return Value::parse(utf8.constBegin(), utf8.constEnd(), limit);
  } catch (const TooDeep &) {
    if (reason) *reason = QStringLiteral("nested deeper than %1 levels").arg(kMaxDepth);
  } catch (const nlohmann::json::exception &e) {
    if (reason) *reason = QString::fromUtf8(e.what());
  }
  return std::nullopt;
}

}  // namespace

std::optional<Json> parse(const QByteArray &utf8, QString *reason) { return parseWithinDepth<Json>(utf8, reason); }

std::optional<Json> parse(const QString &text, QString *reason) { return parse(text.toUtf8(), reason); }

std::optional<nlohmann::json> parseSorted(const QByteArray &utf8, QString *reason) {
  return parseWithinDepth<nlohmann::json>(utf8, reason);
}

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
  // A number past the int range is no count any record means; casting it would wrap.
  const double value = v->get<double>();
  if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())) return fallback;
  if (v->is_number_unsigned()) return static_cast<int>(v->get<unsigned long long>());
  return v->is_number_integer() ? static_cast<int>(v->get<long long>()) : static_cast<int>(value);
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
