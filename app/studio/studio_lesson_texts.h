// How the studio names a curriculum position and the day: the lesson caption of the stage, the
// progress line, the grade ribbon's short labels, the week the preparation studio opens on and
// the hero card's line about today.
#pragma once
#include <QString>
#include <optional>

#include "curriculum/curriculum_map_models.h"

namespace studio_texts {
// The lesson with that number in the unit, else the unit's first lesson's number, else 1.
int lessonOfUnit(const QString &gradeId, int unitNumber, int lessonNumber);

struct LessonCaption {
  QString first;                  // "Unit 2 • Lesson 3 (pp. 15–16)"
  std::optional<QString> second;  // English title • Arabic title (or the lesson kind's caption)
};
LessonCaption lessonCaption(const QString &gradeId, int unitNumber, int lessonNumber);

// position "/" total " (" percent "%)" after the given lead ("الدرس ", "تقدم المجموعة: ").
QString progressText(const QString &lead, const CurriculumLessonProgress &progress);
int progressPercent(const CurriculumLessonProgress &progress);

QString shortGradeLabel(const QString &gradeId, const QString &gradeTitle);
// The teaching week of the lesson; 2 x unit - 1 (within 1..12) for a unit without lessons.
int prepStudioWeek(const QString &gradeId, int unitNumber, int lessonNumber);
// "1st" .. "7th".
QString periodOrdinal(int period);

// "<weekday> • اليوم: <n> حصص بالمدرسة و مجموعة واحدة", or the prompt to plan the week.
QString todayLine(const QString &weekdayName, int schoolPeriodsToday, int groupsToday);
}  // namespace studio_texts
