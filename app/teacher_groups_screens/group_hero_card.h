// The active group's card on the groups page: its name and labels with the edit button, the
// attendance day chip, and four figures for that day (students, present, absent, class average).
#pragma once
#include <QString>
#include <functional>

#include "teacher_groups/teacher_group.h"

class QWidget;

struct GroupHeroCardInput {
  TeacherGroup group;
  QString dateKey;
  bool dateIsToday = false;
  std::function<void()> onEdit;
  std::function<void()> onPickDate;
};

namespace group_hero_card {
QWidget *build(const GroupHeroCardInput &input, QWidget *parent);
// "تاريخ الحضور: اليوم (2026-12-05)" for today, else "تاريخ الحضور: 2026-12-05".
QString dateChipText(const QString &dateKey, bool isToday);
// The grade and schedule labels, trimmed, the non-empty ones joined by " • ".
QString labelsLine(const TeacherGroup &group);
// The class average as a whole percent ("75%"), or "—" when nobody has a grade.
QString averageText(const TeacherGroup &group);
}  // namespace group_hero_card
