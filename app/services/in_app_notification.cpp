#include "services/in_app_notification.h"

#include "platform/core/stored_number.h"
#include "platform/core/clock.h"

namespace {
Json optionalText(const std::optional<QString> &text) { return text ? Json(json::toStd(*text)) : Json(nullptr); }

std::optional<QString> readOptional(const Json &map, const char *key) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return std::nullopt;
  return json::asText(*it);
}

QString readText(const Json &map, const char *key, const QString &fallback) {
  return readOptional(map, key).value_or(fallback);
}
}  // namespace

namespace notification_time {
std::optional<QDateTime> parse(const QString &text) {
  QDateTime when = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
  if (!when.isValid()) when = QDateTime::fromString(text.trimmed(), Qt::ISODate);
  if (!when.isValid()) return std::nullopt;
  // A time that carried a zone is kept as UTC; one without stays local.
  if (when.timeSpec() != Qt::LocalTime) when = when.toUTC();
  return when;
}

QDateTime parseOrNow(const QString &text) { return parse(text).value_or(Clock::now()); }

QString format(const QDateTime &when) {
  if (when.timeSpec() == Qt::UTC) return when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
  return Clock::isoLocal(when);
}
}  // namespace notification_time

QStringList InAppNotification::remoteDocIds() const {
  QStringList ids;
  if (firestoreDocId && !firestoreDocId->isEmpty()) ids << *firestoreDocId;
  for (const QString &id : otherFirestoreDocIds)
    if (!id.isEmpty()) ids << id;
  return ids;
}

Json InAppNotification::toJson() const {
  Json map = Json::object();
  map["id"] = json::toStd(id);
  map["title"] = json::toStd(title);
  map["body"] = json::toStd(body);
  map["timestamp"] = json::toStd(notification_time::format(timestamp));
  map["type"] = json::toStd(type);
  map["targetPostId"] = optionalText(targetPostId);
  map["teacherName"] = optionalText(teacherName);
  map["firestoreDocId"] = optionalText(firestoreDocId);
  if (!otherFirestoreDocIds.isEmpty()) map["otherFirestoreDocIds"] = json::fromStringList(otherFirestoreDocIds);
  map["likesCount"] = likesCount;
  map["isRead"] = isRead;
  return map;
}

InAppNotification InAppNotification::fromJson(const Json &map) {
  InAppNotification entry;
  entry.id = readText(map, "id", {});
  entry.title = readText(map, "title", {});
  entry.body = readText(map, "body", {});
  entry.timestamp = notification_time::parseOrNow(readText(map, "timestamp", {}));
  entry.type = readText(map, "type", QStringLiteral("post"));
  entry.targetPostId = readOptional(map, "targetPostId");
  entry.teacherName = readOptional(map, "teacherName");
  entry.firestoreDocId = readOptional(map, "firestoreDocId");
  entry.otherFirestoreDocIds = json::stringList(map, "otherFirestoreDocIds");
  const auto likes = map.find("likesCount");
  entry.likesCount = likes != map.end() ? stored_number::wholePart(*likes, stored_number::count).value_or(1) : 1;
  const auto read = map.find("isRead");
  entry.isRead = read != map.end() && read->is_boolean() && read->get<bool>();
  return entry;
}
