// Fire-and-forget usage counters: one local count per event for ever, and the same event's
// counter in the day's cloud document "app_telemetry/daily_<date>".
#pragma once
#include <QCoroTask>
#include <QString>

class AppAnalyticsService {
 public:
  static void logTabOpen(const QString &role, const QString &tab);
  static void logStudyToolOpen(const QString &tool);
  static void logParentAction(const QString &action);
  static void logBookingAction(const QString &action, const QString &teacherSlug = {});

  // Lower-case letters, digits and single underscores; "unknown" when nothing is left.
  static QString sanitizeKey(const QString &word);
  static QString todayKey();
  // The recording itself, awaitable for tests.
  static QCoro::Task<> recordAsync(QString eventKey, QString detail = {});
};
