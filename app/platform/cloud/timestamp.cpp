#include "platform/cloud/timestamp.h"

#include "platform/core/clock.h"

namespace {
constexpr const char *kTimestampTag = "$timestamp";

// Floor division, so that times before the epoch keep a positive fraction.
qint64 floorDiv(qint64 value, qint64 divisor) { return value / divisor - (value % divisor < 0 ? 1 : 0); }
}  // namespace

Timestamp Timestamp::now() { return fromDateTime(Clock::now()); }

QDateTime Timestamp::toDateTime() const {
  return QDateTime::fromMSecsSinceEpoch(floorDiv(micros_, 1000)).toLocalTime();
}

QString Timestamp::toIsoUtc() const {
  const qint64 seconds = floorDiv(micros_, 1000000);
  const qint64 fraction = micros_ - seconds * 1000000;
  return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.")) +
         QStringLiteral("%1Z").arg(fraction, 6, 10, QLatin1Char('0'));
}

Json Timestamp::toJson() const { return Json{{kTimestampTag, micros_}}; }

bool Timestamp::isTimestamp(const Json &value) {
  return value.is_object() && value.size() == 1 && value.begin().key() == kTimestampTag &&
         value.begin()->is_number_integer();
}

std::optional<Timestamp> Timestamp::fromJson(const Json &value) {
  if (!isTimestamp(value)) return std::nullopt;
  return Timestamp(value.begin()->get<qint64>());
}
