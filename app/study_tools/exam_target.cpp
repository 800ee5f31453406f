#include "study_tools/exam_target.h"

#include <QDateTime>

#include "platform/core/clock.h"

int ExamTarget::daysBetween(const QDateTime &now, const QDate &examDate) {
  // Counted on the calendar: a local midnight may not exist (Cairo's clocks skip the hour after
  // it on the day summer time starts), and a day of 23 or 25 hours is still one day.
  return static_cast<int>(now.toLocalTime().date().daysTo(examDate));
}

int ExamTarget::daysRemaining() const { return daysBetween(Clock::now(), examDate); }
