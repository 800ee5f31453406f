// One line of the device's study history.
#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/core/json.h"

struct ActivityEntry {
  QString type = QStringLiteral("read");  // "read", "download", "quiz" or "vocab"
  QString title;
  QString subtitle;
  QDateTime timestamp;  // local time

  Json toJson() const;
  // None when the value is not an object; missing fields take their defaults (the time of
  // reading for a missing or unreadable time stamp).
  static std::optional<ActivityEntry> fromJson(const Json &value);
};
