// An exam season the countdown card counts down to.
#pragma once
#include <QDate>
#include <QString>

struct ExamTarget {
  QString title;
  QString subtitle;
  QDate examDate;
  QString icon;  // a kit icon name

  // Calendar days from today's local date to the exam day: 0 on the exam day, negative after
  // it, the same across a change of the clocks.
  int daysRemaining() const;
  static int daysBetween(const QDateTime &now, const QDate &examDate);
};
