#include "assignments/stored_record_list.h"

#include "platform/core/log.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"

namespace stored_record_list {
Read load(const QString &key, const QString &reader, const std::function<void(const Json &)> &check) {
  Read read;
  const std::optional<QString> stored = Preferences::getString(key);
  if (!stored) {
    if (Preferences::containsKey(key)) {
      preference_aside::keepAside(key, reader, QStringLiteral("the stored value is not a text"));
      read.keptAside = true;
    }
    return read;
  }
  if (stored->trimmed().isEmpty()) return read;
  QString reason;
  const std::optional<Json> list = json::parse(*stored, &reason);
  // A stored null is an empty list, as a blank value is.
  if (list && list->is_null()) return read;
  if (!list || !list->is_array()) {
    preference_aside::keepAside(key, reader, list ? QStringLiteral("the stored value is not a list") : reason);
    read.keptAside = true;
    return read;
  }
  try {
    for (const Json &item : *list) {
      if (!item.is_object()) continue;
      check(item);
      read.records << item;
    }
  } catch (const std::exception &error) {
    preference_aside::keepAside(key, reader, QString::fromUtf8(error.what()));
    return {{}, true};
  }
  return read;
}

void save(const QString &key, const Json &list) { Preferences::setString(key, json::dumpText(list)); }
}  // namespace stored_record_list
