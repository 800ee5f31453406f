// Small records the timetable tests build their cases from.
#pragma once
#include <QString>

#include "timetable/school_timetable_slot.h"

inline SchoolTimetableSlot timetableSlot(int day, int period, const QString &label,
                                         const QString &grade = QStringLiteral("prep1")) {
  SchoolTimetableSlot s;
  s.dayIndex = day;
  s.period = period;
  s.classLabel = label;
  s.gradeId = grade;
  return s;
}
