// The records of the studio's school-track position.
#pragma once
#include <QString>

struct StudioNextLesson {
  // True when the position is the grade's place in the teaching calendar, false when it came
  // from a saved position.
  bool fromSchedule = true;
  QString gradeId = QStringLiteral("prep3");
  int unitNumber = 1;
  int lessonNumber = 1;
  bool operator==(const StudioNextLesson &) const = default;
};

struct StudioGradePosition {
  int unitNumber = 1;
  int lessonNumber = 1;
  bool operator==(const StudioGradePosition &) const = default;
};

struct StudioSchedulePosition {
  int unitNumber = 1;
  int lessonNumber = 1;
  int weekNumber = 1;
  bool operator==(const StudioSchedulePosition &) const = default;
};
