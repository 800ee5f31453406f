// What the booking records share when they are written back: a record keeps the document it was
// read from, and writing it back writes over that document only the fields whose value differs
// from what was read, so keys the record does not know and values it did not change keep their
// stored form (a whole number stored as 200.0 stays 200.0). A record never read writes them all.
#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include "booking/booking_request.h"
#include "platform/core/json.h"

namespace stored_record {
// A field name as the JSON type spells it.
inline std::string key(const QString &field) { return json::toStd(field); }

inline Json value(const QString &text) { return Json(json::toStd(text)); }
inline Json value(int number) { return Json(number); }
inline Json value(bool flag) { return Json(flag); }
inline Json value(const QStringList &list) { return json::fromStringList(list); }

// Reads each field of a record from its stored map with the booking readers' rules (texts
// trimmed, amounts truncated, a flag true only for the boolean true; a list of texts trimmed,
// without blanks or repeats). Handed to a record's `eachField` as its visit.
struct Reader {
  const Json &data;
  void operator()(const QString &field, QString &value) const {
    value = booking_request::text(data, key(field).c_str());
  }
  void operator()(const QString &field, int &value) const { value = booking_request::amount(data, key(field).c_str()); }
  void operator()(const QString &field, bool &value) const { value = booking_request::flag(data, key(field).c_str()); }
  void operator()(const QString &field, QStringList &value) const {
    value.clear();
    const std::string name = key(field);
    if (!data.contains(name) || !data.at(name).is_array()) return;
    for (const Json &item : data.at(name)) {
      const QString text = json::asText(item).trimmed();
      if (!text.isEmpty() && !value.contains(text)) value << text;
    }
  }
};

// `eachField(record, visit)` calls visit(storedName, member) for every field of the record.
template <typename Record, typename EachField>
Json writeOver(const Json &stored, const Record *asRead, const Record &now, EachField eachField) {
  Json map = stored.is_object() ? stored : Json::object();
  QHash<QString, Json> before;
  if (asRead) eachField(*asRead, [&](const QString &key, const auto &field) { before.insert(key, value(field)); });
  eachField(now, [&](const QString &key, const auto &field) {
    const Json written = value(field);
    if (!asRead || before.value(key) != written) map[json::toStd(key)] = written;
  });
  return map;
}
}  // namespace stored_record
