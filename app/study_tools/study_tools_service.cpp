#include "study_tools/study_tools_service.h"

#include <QDate>

#include "platform/core/clock.h"
#include "platform/core/preferences.h"

namespace {
int &targetIndex() {
  static int i = 0;
  return i;
}
int &sessionsToday() {
  static int n = 0;
  return n;
}
}  // namespace

int StudyToolsService::selectedExamTargetIndex() { return targetIndex(); }
int StudyToolsService::completedSessionsToday() { return sessionsToday(); }

QCoro::Task<> StudyToolsService::init() {
  static bool loaded = false;
  if (loaded) co_return;
  loaded = true;
  targetIndex() = static_cast<int>(std::max<qint64>(0, Preferences::getInt(QStringLiteral("selected_exam_target_idx_v1"), 0)));
  // Focus sessions count for the day they were done in only.
  const QString today = Clock::now().date().toString(Qt::ISODate);
  if (Preferences::getString(QStringLiteral("pomodoro_last_session_date"), QString()) == today) {
    sessionsToday() = static_cast<int>(Preferences::getInt(QStringLiteral("pomodoro_completed_sessions_today"), 0));
  }
}
