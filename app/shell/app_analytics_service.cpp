/*
 * Turns app events into prefixed keys and counts each one locally, then in the cloud. The log
 * methods start recordAsync detached, so callers neither wait for the cloud nor hear of its
 * failure.
 */
#include "shell/app_analytics_service.h"

#include <QRegularExpression>

#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/core/saturating_count.h"
#include "shell/shell_preference_keys.h"
#include "shell/usage_counter_cloud.h"
#include "shell/shell_log.h"
#include "platform/core/log.h"

QString AppAnalyticsService::sanitizeKey(const QString &word) {
  static const QRegularExpression other(QStringLiteral("[^a-z0-9_]+"));
  static const QRegularExpression underscores(QStringLiteral("_+"));
  QString key = word.trimmed().toLower();
  // A run of other characters becomes one underscore, so "Grade 10 / Maths!" ends as
  // "grade_10_maths". "a_ b" first gives "a__b", which the next step merges. A word wholly in
  // Arabic script shrinks to nothing and counts as "unknown".
  key.replace(other, QStringLiteral("_"));
  key.replace(underscores, QStringLiteral("_"));
  if (key.startsWith(QLatin1Char('_'))) key.remove(0, 1);
  if (key.endsWith(QLatin1Char('_'))) key.chop(1);
  return key.isEmpty() ? QStringLiteral("unknown") : key;
}

QString AppAnalyticsService::todayKey() { return Clock::now().date().toString(QStringLiteral("yyyy-MM-dd")); }

void AppAnalyticsService::logTabOpen(const QString &role, const QString &tab) {
  runDetached(recordAsync(QStringLiteral("tab_") + sanitizeKey(role) + QLatin1Char('_') + sanitizeKey(tab)));
}

void AppAnalyticsService::logStudyToolOpen(const QString &tool) {
  runDetached(recordAsync(QStringLiteral("study_") + sanitizeKey(tool)));
}

void AppAnalyticsService::logParentAction(const QString &action) {
  runDetached(recordAsync(QStringLiteral("parent_") + sanitizeKey(action)));
}

void AppAnalyticsService::logBookingAction(const QString &action, const QString &teacherSlug) {
  // A blank slug must stay empty here, since sanitizeKey would turn it into "teacher_unknown".
  const QString detail =
      teacherSlug.trimmed().isEmpty() ? QString() : QStringLiteral("teacher_") + sanitizeKey(teacherSlug);
  runDetached(recordAsync(QStringLiteral("booking_") + sanitizeKey(action), detail));
}

// The strings are taken by value because the coroutine can outlive the caller's temporaries.
QCoro::Task<> AppAnalyticsService::recordAsync(QString eventKey, QString detail) {
  const QString key = sanitizeKey(eventKey);
  // Counted before the cloud call, so a failed upload still leaves the local count raised. At the
  // largest qint64 the count stays put instead of wrapping.
  shell_preferences::usageCount.set(key, saturating::add<qint64>(shell_preferences::usageCount.get(key), 1));
  const QString cleanDetail = detail.trimmed().isEmpty() ? QString() : sanitizeKey(detail);
  try {
    co_await UsageCounterCloud::increment(todayKey(), key, cleanDetail);
  } catch (...) {
    // The cloud copy is best effort: no message, no retry.
    qCWarning(lcShell).noquote() << "AppAnalyticsService.cloudCopy error:"
                                 << logging::describe(std::current_exception()) << "(nothing shown)";
  }
}
