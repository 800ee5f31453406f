// A point in time to the microsecond, stored in documents as its own value kind (never a
// string), so that ordering and equality work on time and not on text.
#pragma once
#include <QDateTime>
#include <optional>

#include "platform/core/json.h"

class Timestamp {
 public:
  Timestamp() = default;
  static Timestamp fromMicros(qint64 microsSinceEpoch) { return Timestamp(microsSinceEpoch); }
  static Timestamp fromDateTime(const QDateTime &when) { return Timestamp(when.toMSecsSinceEpoch() * 1000); }
  // The app clock (Clock::now), so tests fix it.
  static Timestamp now();

  qint64 microsSinceEpoch() const { return micros_; }
  // Local date and time (milliseconds; the microseconds stay in microsSinceEpoch()).
  QDateTime toDateTime() const;
  // "2026-12-15T06:30:00.123456Z"
  QString toIsoUtc() const;

  // Tagged form inside document data: {"$timestamp": <microseconds since the epoch>}.
  Json toJson() const;
  static bool isTimestamp(const Json &value);
  static std::optional<Timestamp> fromJson(const Json &value);

  auto operator<=>(const Timestamp &) const = default;

 private:
  explicit Timestamp(qint64 micros) : micros_(micros) {}
  qint64 micros_ = 0;
};
