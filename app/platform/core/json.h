// The one JSON type of the app: keeps key order and the integer/real difference.
#pragma once
#include <nlohmann/json.hpp>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/json_fwd.h"

namespace json {

// Conversions at the edges between Qt text and JSON text.
inline std::string toStd(const QString &text) { return text.toStdString(); }
inline QString toQ(const std::string &text) { return QString::fromStdString(text); }

// The deepest nesting of arrays and objects a reader accepts. Text from outside (files, answers,
// documents) that nests deeper is refused: copying, printing or freeing such a value recurses
// once per level and would run off the stack.
inline constexpr int kMaxDepth = 128;

// Parses UTF-8 JSON; nullopt when the text is not JSON or nests deeper than kMaxDepth, with the
// reason in `reason` when one is asked for. Every reader of outside JSON goes through these.
std::optional<Json> parse(const QByteArray &utf8, QString *reason = nullptr);
std::optional<Json> parse(const QString &text, QString *reason = nullptr);
// The same for a store that wants sorted keys and fast look-ups (the preference store).
std::optional<nlohmann::json> parseSorted(const QByteArray &utf8, QString *reason = nullptr);

// Compact by default; indent 2 gives the house file format.
QByteArray dump(const Json &value, int indent = -1);
QString dumpText(const Json &value, int indent = -1);

// Lenient readers for records: a missing key or a value of another kind gives the fallback.
QString string(const Json &object, const char *key, const QString &fallback = {});
int integer(const Json &object, const char *key, int fallback = 0);
double number(const Json &object, const char *key, double fallback = 0.0);
bool boolean(const Json &object, const char *key, bool fallback = false);
QStringList stringList(const Json &object, const char *key);

// A value as display text: strings as they are, numbers and booleans printed, null empty.
QString asText(const Json &value);

Json fromStringList(const QStringList &list);

}  // namespace json
