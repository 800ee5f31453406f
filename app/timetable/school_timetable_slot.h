// One taught period of the school week: the day (0 Sunday .. 4 Thursday), the period (1..7),
// the class as the teacher names it and its curriculum grade. A value.
#pragma once
#include <QString>

#include "platform/core/json.h"

struct SchoolTimetableSlot {
  int dayIndex = 0;
  int period = 1;
  QString classLabel;
  QString gradeId = QStringLiteral("prep3");
  QString note;  // stored and read back, shown nowhere

  // Keys dayIndex, period, classLabel, gradeId, note in that order.
  Json toJson() const;
  // Tolerant: numbers are truncated and clamped into the week, missing texts take their
  // defaults, a number in a text field becomes its decimal text. Throws std::invalid_argument
  // when "dayIndex" or "period" holds something other than a number.
  static SchoolTimetableSlot fromJson(const Json &map);

  bool operator==(const SchoolTimetableSlot &) const = default;
};
