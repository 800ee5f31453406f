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

namespace {

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

qsizetype skipSpace(const QByteArray &text, qsizetype at) {
  while (at < text.size() && isJsonSpace(text[at])) ++at;
  return at;
}

// The end (one past the closing quote) of the string that opens at `at`; -1 when it never closes.
qsizetype stringEnd(const QByteArray &text, qsizetype at) {
  for (qsizetype i = at + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return -1;
}

// The end of the value that starts at `at`: the first "," or "}" outside its strings and
// brackets; the text's size when there is none (the text was cut short in it).
qsizetype valueEnd(const QByteArray &text, qsizetype at) {
  int depth = 0;
  for (qsizetype i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      const qsizetype end = stringEnd(text, i);
      if (end < 0) return text.size();
      i = end - 1;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    } else if ((c == ',' || c == '}') && depth == 0) {
      return i;
    }
  }
  return text.size();
}

QByteArray trimmedSpace(const QByteArray &text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && isJsonSpace(text[begin])) ++begin;
  while (end > begin && isJsonSpace(text[end - 1])) --end;
  return text.sliced(begin, end - begin);
}

// The text with each ill-formed UTF-8 sequence as U+FFFD, as a decoder reads it.
QByteArray withReplacements(const QByteArray &text) { return QString::fromUtf8(text).toUtf8(); }

std::optional<nlohmann::json> parseOrRepair(const QByteArray &text, bool *repaired) {
  *repaired = false;
  if (std::optional<nlohmann::json> value = parseSorted(text)) return value;
  if (text.isValidUtf8()) return std::nullopt;
  std::optional<nlohmann::json> value = parseSorted(withReplacements(text));
  *repaired = value.has_value();
  return value;
}

}  // namespace

std::optional<SalvagedObject> salvageObject(const QByteArray &utf8) {
  // A byte order mark in front is skipped, as the whole parse skips it.
  qsizetype at = skipSpace(utf8, utf8.startsWith("\xEF\xBB\xBF") ? 3 : 0);
  if (at >= utf8.size() || utf8[at] != '{') return std::nullopt;
  SalvagedObject out;
  at = skipSpace(utf8, at + 1);
  if (at < utf8.size() && utf8[at] == '}') return out;
  while (true) {
    const qsizetype keyEnd = at < utf8.size() && utf8[at] == '"' ? stringEnd(utf8, at) : -1;
    const qsizetype colon = keyEnd < 0 ? -1 : skipSpace(utf8, keyEnd);
    if (colon < 0 || colon >= utf8.size() || utf8[colon] != ':') {
      out.incomplete = true;
      return out;
    }
    const qsizetype valueStart = skipSpace(utf8, colon + 1);
    const qsizetype end = valueEnd(utf8, valueStart);
    const QByteArray text = trimmedSpace(utf8.sliced(valueStart, end - valueStart));

    bool keyRepaired = false, valueRepaired = false;
    const QByteArray keyText = utf8.sliced(at, keyEnd - at);
    const std::optional<nlohmann::json> parsedKey = parseOrRepair(keyText, &keyRepaired);
    // A key that is no string even so (a damaged escape, a control character) is named by its
    // bytes between the quotes.
    const bool keyDamaged = keyRepaired || !parsedKey || !parsedKey->is_string();
    const QString key = parsedKey && parsedKey->is_string() ? toQ(parsedKey->get<std::string>())
                                                            : QString::fromUtf8(keyText.sliced(1, keyText.size() - 2));
    std::optional<nlohmann::json> value = parseOrRepair(text, &valueRepaired);
    const bool cutShort = end >= utf8.size();
    if (value && !keyDamaged && !valueRepaired && !cutShort) {
      out.members[toStd(key)] = std::move(*value);
    } else {
      DamagedMember member{key, keyDamaged, text, std::nullopt};
      if (value && !keyDamaged && !cutShort) member.repaired = std::move(value);
      out.damaged.append(std::move(member));
    }
    if (cutShort) {
      out.incomplete = true;
      return out;
    }
    if (utf8[end] == '}') return out;
    at = skipSpace(utf8, end + 1);
  }
}

QHash<QString, QByteArray> memberTexts(const QByteArray &utf8, const QStringList &keys) {
  QHash<QString, QByteArray> out;
  qsizetype at = skipSpace(utf8, utf8.startsWith("\xEF\xBB\xBF") ? 3 : 0);
  if (at >= utf8.size() || utf8[at] != '{') return out;
  at = skipSpace(utf8, at + 1);
  while (at < utf8.size() && utf8[at] == '"') {
    const qsizetype keyEnd = stringEnd(utf8, at);
    const qsizetype colon = keyEnd < 0 ? -1 : skipSpace(utf8, keyEnd);
    if (colon < 0 || colon >= utf8.size() || utf8[colon] != ':') return out;
    const qsizetype valueStart = skipSpace(utf8, colon + 1);
    const qsizetype end = valueEnd(utf8, valueStart);
    const QByteArray keyText = utf8.sliced(at, keyEnd - at);
    // Only a key with an escape in it needs the parser to be read.
    const std::optional<nlohmann::json> key = keyText.contains('\\')
                                                  ? parseSorted(keyText)
                                                  : nlohmann::json(keyText.sliced(1, keyText.size() - 2).toStdString());
    if (key && key->is_string()) {
      const QString name = toQ(key->get<std::string>());
      if (keys.contains(name)) out.insert(name, trimmedSpace(utf8.sliced(valueStart, end - valueStart)));
    }
    if (end >= utf8.size() || utf8[end] == '}') return out;
    at = skipSpace(utf8, end + 1);
  }
  return out;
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
