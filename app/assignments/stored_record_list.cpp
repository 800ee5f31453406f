#include "assignments/stored_record_list.h"

#include "platform/core/preferences.h"

namespace stored_record_list {
Read load(const preference_aside::Reader &reader, const std::function<void(const Json &)> &check) {
  const preference_aside::JsonText stored = preference_aside::readJsonText(reader);
  Read read;
  read.keptAside = stored.keptAside;
  if (!stored.value) return read;
  if (!stored.value->is_array()) {
    if (!stored.keptAside) preference_aside::keepAside(reader, QStringLiteral("the stored value is not a list"));
    read.keptAside = true;
    return read;
  }
  QString unreadable;
  Json kept = Json::array();
  for (const Json &item : *stored.value) {
    try {
      if (!item.is_object()) throw std::runtime_error("an entry is not a record");
      check(item);
      read.records << item;
      kept.push_back(item);
    } catch (const std::exception &error) {
      if (unreadable.isEmpty()) unreadable = QString::fromUtf8(error.what());
    }
  }
  if (unreadable.isEmpty() && !stored.keptAside) return read;
  if (!stored.keptAside) preference_aside::keepAside(reader, unreadable);
  read.keptAside = true;
  save(reader.key, kept);
  return read;
}

void save(const QString &key, const Json &list) { Preferences::setString(key, json::dumpText(list)); }
}  // namespace stored_record_list
