// The app's one source of time, so that tests fix the date and shorten waits.
#pragma once
#include <QDateTime>
#include <QCoroTask>
#include <functional>

class Clock {
 public:
  static QDateTime now();
  static qint64 nowMs();

  // Local ISO-8601 without zone ("2026-12-15T08:30:00.000"), as the stored records use.
  static QString isoLocal(const QDateTime &when);
  // UTC ISO-8601 with "Z" and microseconds ("2026-12-15T06:30:00.000000Z").
  static QString isoUtcMicros(const QDateTime &when);

  // Waits the given time, scaled by the test time scale.
  static QCoro::Task<> sleep(int milliseconds);
  static int scaled(int milliseconds);

  static void setNowForTesting(std::function<QDateTime()> now);
  static void setFixedNowForTesting(const QDateTime &when);
  static void setTimeScaleForTesting(double scale);
  static void resetForTesting();
};
