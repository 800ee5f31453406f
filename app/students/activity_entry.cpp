#include "students/activity_entry.h"

#include "platform/core/clock.h"

Json ActivityEntry::toJson() const {
  return Json{{"type", json::toStd(type)},
              {"title", json::toStd(title)},
              {"subtitle", json::toStd(subtitle)},
              {"timestamp", json::toStd(Clock::isoLocal(timestamp))}};
}

std::optional<ActivityEntry> ActivityEntry::fromJson(const Json &value) {
  if (!value.is_object()) return std::nullopt;
  ActivityEntry entry;
  entry.type = json::string(value, "type", QStringLiteral("read"));
  entry.title = json::string(value, "title");
  entry.subtitle = json::string(value, "subtitle");
  const QDateTime when = QDateTime::fromString(json::string(value, "timestamp"), Qt::ISODateWithMs);
  entry.timestamp = when.isValid() ? when : Clock::now();
  return entry;
}
