// The one JSON type of the app: keeps key order and the integer/real difference.
#pragma once
#include <nlohmann/json.hpp>
#include <QByteArray>
#include <QHash>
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

// A member of an object that did not parse as it stands in the text.
struct DamagedMember {
  QString key;  // an ill-formed UTF-8 sequence in it read as U+FFFD
  bool keyDamaged = false;
  QByteArray text;  // the value's bytes exactly as they stand
  // The value read again with each ill-formed UTF-8 sequence as U+FFFD, where that alone makes
  // it parse (and its key parsed as it stood); none otherwise.
  std::optional<nlohmann::json> repaired;
};

// What can still be read of a text that should be one object but does not parse whole (a byte
// damaged on the disk, a file cut short): its members are told apart one by one, each that
// parses is kept, and each that does not is given with its text, so one damaged value costs that
// value alone.
struct SalvagedObject {
  nlohmann::json members = nlohmann::json::object();
  QList<DamagedMember> damaged;
  // The text stops being an object's members before its closing brace (cut short, or a damaged
  // bracket or quote): what follows that point could not be read.
  bool incomplete = false;
};
// None when the text does not begin as an object at all.
std::optional<SalvagedObject> salvageObject(const QByteArray &utf8);

// The text of the named members of an object as they stand in `utf8` (without the spaces around
// them), for a store that writes a value it did not change back as it was read: a parse keeps
// 99999999999999999999 as the real number 1e+20 and 1.50 as 1.5. A member named twice gives its
// last text, as the parse keeps its last value; members not found are left out.
QHash<QString, QByteArray> memberTexts(const QByteArray &utf8, const QStringList &keys);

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
