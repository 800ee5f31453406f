// The study cockpit's view of the curriculum map: the grades' units and lessons, this week's
// lesson and the walk through the term, read from the map the curriculum area authors.
#pragma once
#include "student_screens/cockpit_curriculum.h"

class CockpitCurriculumMap : public CockpitCurriculum {
 public:
  QStringList gradeIds() const override;
  QString gradeTitle(const QString &grade) const override;
  int currentWeek() const override;
  CockpitPosition recommended(const QString &grade) const override;
  QList<int> units(const QString &grade) const override;
  QList<CockpitLesson> lessons(const QString &grade, int unit) const override;
  std::optional<CockpitLesson> lessonAt(const QString &grade, int unit, int lesson) const override;
  CockpitProgress progress(const QString &grade, int unit, int lesson) const override;
  std::optional<CockpitPosition> next(const QString &grade, int unit, int lesson) const override;
  std::optional<CockpitPosition> previous(const QString &grade, int unit, int lesson) const override;
};
