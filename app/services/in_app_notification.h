// One entry of the notification inbox, and its stored form. Times keep the zone they came
// with: a local time is written without a zone, a UTC one with "Z".
#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/json.h"

struct InAppNotification {
  QString id;
  QString title;
  QString body;
  QDateTime timestamp;
  QString type = QStringLiteral("post");
  std::optional<QString> targetPostId;
  std::optional<QString> teacherName;
  std::optional<QString> firestoreDocId;
  // The other documents one entry stands for (the likes of one post, one per liker).
  QStringList otherFirestoreDocIds;
  int likesCount = 1;
  bool isRead = false;

  // Every cloud document the entry stands for; none for a notice of this device.
  QStringList remoteDocIds() const;
  Json toJson() const;
  static InAppNotification fromJson(const Json &map);
  bool operator==(const InAppNotification &) const = default;
};

namespace notification_time {
// ISO-8601 text; the current time when it does not parse.
QDateTime parseOrNow(const QString &text);
// None when the text does not parse.
std::optional<QDateTime> parse(const QString &text);
QString format(const QDateTime &when);
}  // namespace notification_time
