// The one JSON type of the app: keeps key order and the integer/real difference.
#pragma once
#include <nlohmann/json.hpp>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json_fwd.h"

namespace json {

// Conversions at the edges between Qt text and JSON text.
inline std::string toStd(const QString &text) { return text.toStdString(); }
inline QString toQ(const std::string &text) { return QString::fromStdString(text); }

// Parses UTF-8 JSON; nullopt when the text is not JSON.
std::optional<Json> parse(const QByteArray &utf8);
std::optional<Json> parse(const QString &text);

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
