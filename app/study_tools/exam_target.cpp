#include "study_tools/exam_target.h"

#include <QDateTime>
#include <QTimeZone>

#include "platform/core/clock.h"

int ExamTarget::daysBetween(const QDateTime &now, const QDate &examDate) {
  const QDateTime today(now.toLocalTime().date(), QTime(0, 0), Qt::LocalTime);
  const QDateTime examDay(examDate, QTime(0, 0), Qt::LocalTime);
  constexpr qint64 dayMs = 86400000;
  return static_cast<int>(today.msecsTo(examDay) / dayMs);
}

int ExamTarget::daysRemaining() const { return daysBetween(Clock::now(), examDate); }
