// An exam season the countdown card counts down to.
#pragma once
#include <QDate>
#include <QString>

struct ExamTarget {
  QString title;
  QString subtitle;
  QDate examDate;
  QString icon;  // a kit icon name

  // Whole days from today's local midnight to the exam day's local midnight, truncated toward
  // zero: 0 on the exam day, negative after it; a span holding a 23-hour day counts one less.
  int daysRemaining() const;
  static int daysBetween(const QDateTime &now, const QDate &examDate);
};
